// libFuzzer target: arbitrary bytes into the private content reader and on into what the page
// shows (sections, map form, file lines, the cleaned description). A malformed reply may only
// ever end in TypeConversionError; any other escape, a crash or a sanitizer report is a finding.
#include "core/errors/exceptions.h"
#include "features/bookings/data/models/private_content_model.h"
#include "features/bookings/presentation/pages/private_content_presenter.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

namespace {

void readContent(const nlohmann::ordered_json &json)
{
    try {
        const PrivateTourContentModel content = PrivateTourContentModel::fromJson(json);
        const PrivateContentView view = private_content::present(content);
        for (const PrivateLinkRow &link : view.links)
            (void)private_content::linkTarget(link.url);
        for (const PrivateFileRow &file : view.files)
            (void)private_content::fileTarget(file.url);
    } catch (const TypeConversionError &) {
        // Refused: the repository turns this into "An unexpected error occurred."
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
        return 0;
    // The "data" object of the reply, and the input as its "private_content" part.
    readContent(json);
    nlohmann::ordered_json wrapped = nlohmann::ordered_json::object();
    wrapped["private_content"] = json;
    readContent(wrapped);
    return 0;
}
