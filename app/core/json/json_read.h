#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// How the app reads the JSON that the API sends and that it stores itself (the customer record).
// Every record reader (customer, tour, pricing tier, booking, private content, ...) is written
// with these words, so one member rule means the same thing everywhere.
//
// Two ways of reading:
//  - Strict (the required/optional readers below): used for the records a screen cannot do
//    without. Any mismatch throws TypeConversionError, which the error handling turns into
//    "An unexpected error occurred."; the message names the member and what was expected,
//    never the value (values may be personal data).
//  - Lenient (numberOrNumericText, integerOrIntegerText, the member pointer): never throw; a
//    value in an unexpected form counts as missing and the caller picks the fallback.
//
// Rules shared by every reader:
//  - A member whose value is null reads exactly like an absent member.
//  - Nothing is converted from another JSON type, except that a number may also arrive as
//    numeric text where a reader says so ("120.5" for a price; see parseDecimal).
//  - Where a number may come as text, the text means what the same digits mean as a JSON number:
//      reals: rounded to the nearest double; too small for a double reads as 0 ("2.4e-324" as
//      2.4e-324 does); too large for a double is refused (the JSON number 1e400 makes the whole
//      reply unreadable, the text "1e400" is no number).
//      integers (the lenient integerOrIntegerText): beyond the 64-bit range they read as its
//      nearest end, so 9223372036854775808, 100000000000000000000 and -1e30 read as the largest
//      and the smallest 64-bit integer, whether sent as numbers or as text; beyond the doubles
//      they are refused, as reals are. A whole real within the range is that integer (2.0,
//      "2.0", "2.00", "2e0" read as 2, the way JSON encoders and decimal columns write whole
//      numbers); a real with a fraction (2.5, "2.5") is not an integer.
//  - Numbers are read the same way whatever the system locale.
//
// Example, a record with an integer id, a required name, an optional note and a price that the
// server may write as a number or as text:
//
//     const Json &object = json_read::requireObject(json, "booking");
//     record.id = json_read::requiredInt64(object, "id");
//     record.name = json_read::requiredText(object, "name");
//     record.note = json_read::optionalText(object, "note");        // std::nullopt when absent/null
//     record.price = json_read::requiredReal(object, "total_price"); // 12.5 or "12.50"
namespace json_read {

using Json = nlohmann::ordered_json;

// ---- Objects and members -----------------------------------------------------------------

// `value` itself, or a throw when it is not a JSON object. `what` names it in the error.
const Json &requireObject(const Json &value, const char *what);

// The member's value, or nullptr when the key is absent or its value is null. Never throws
// (`object` must be an object; any other value has no members and gives nullptr).
const Json *member(const Json &object, const char *key);

// The member as an object; throws when it is absent, null or not an object.
const Json &requiredObject(const Json &object, const char *key);

// The member as a list; nullptr when absent or null; throws when it is anything but a list.
const Json *optionalList(const Json &object, const char *key);

// ---- Typed members (strict) --------------------------------------------------------------
// required*: absent, null or of another type throws. optional*: absent or null gives
// std::nullopt; present with another type throws.

// A JSON integer (written without a fraction or exponent) that fits an int; 5.0 is refused.
int requiredInt(const Json &object, const char *key);
std::optional<int> optionalInt(const Json &object, const char *key);

// A JSON integer that fits 64 signed bits (record ids).
std::int64_t requiredInt64(const Json &object, const char *key);
std::optional<std::int64_t> optionalInt64(const Json &object, const char *key);

// A JSON text, taken as UTF-8.
QString requiredText(const Json &object, const char *key);
std::optional<QString> optionalText(const Json &object, const char *key);

// true or false (not 0/1, not "true").
bool requiredBool(const Json &object, const char *key);
std::optional<bool> optionalBool(const Json &object, const char *key);

// A JSON number, or a text holding a decimal number (see parseDecimal).
double requiredReal(const Json &object, const char *key);
std::optional<double> optionalReal(const Json &object, const char *key);

// ---- Numbers or numeric text (lenient) ---------------------------------------------------

// A JSON number, or a text read by parseDecimal; std::nullopt for anything else.
std::optional<double> numberOrNumericText(const Json &value);

// A JSON integer, or a text read by parseInteger, or a whole real (the JSON number 4.0, the text
// "4.0" or "4.00"; a text whose fraction is only zeros reads exactly, whatever its length);
// std::nullopt for anything else (a real with a fraction, 2.5, included). An integer beyond the
// 64-bit signed range, in either form, reads as the nearest end of it, so a huge upper bound
// stays a huge upper bound and a huge lower bound is never reached. JSON integers too large for
// 64 bits arrive as reals: a real beyond the range (or a text holding one, "1e20") reads the
// same way.
std::optional<std::int64_t> integerOrIntegerText(const Json &value);

// A decimal number in text: optional blanks around it, an optional sign, digits with an
// optional fraction, an optional exponent ("120.5", " -4 ", "1e3", ".5", "5."), rounded to the
// nearest double; a value too small for a double reads as 0 (keeping its sign). std::nullopt for
// a value too large for a double and for anything else ("NaN", "Infinity", hex, "1,5", "").
std::optional<double> parseDecimal(const std::string &text);

// A whole number in text: optional blanks around it, an optional sign and decimal digits;
// beyond the 64-bit signed range it reads as the nearest end of it, as long as it fits a double
// (parseDecimal). std::nullopt for anything else.
std::optional<std::int64_t> parseInteger(const std::string &text);

// ---- The text form of a value ------------------------------------------------------------

// What a decoded value prints as wherever a screen shows a raw API value: a text is itself;
// an integer has no decimal point (42); a real number is its shortest exact form and keeps
// ".0" when whole (42.5, 42.0; 1e21 and beyond, and below 1e-6, in exponent form); true,
// false and null are those words; a list is "[a, b]"; an object is "{key: value, other: value}"
// in the order received. Never throws.
QString textForm(const Json &value);

// The same text for a real number alone.
QString realTextForm(double value);

// ---- Nesting -----------------------------------------------------------------------------

// Deepest nesting of lists and objects that any record may have (a tour's raw lists hold
// objects with lists of objects); anything deeper is refused before it is copied or printed.
constexpr int kMaxNesting = 32;

// Throws when `value` nests lists and objects deeper than kMaxNesting (checked without
// recursion, so a hostile reply cannot exhaust the stack). `what` names it in the error.
void checkNesting(const Json &value, const char *what);

} // namespace json_read
