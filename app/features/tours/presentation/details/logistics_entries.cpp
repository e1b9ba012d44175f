/*
 * Maps each raw "trip_logistics" element to either an information box or a bullet line.
 */
#include "features/tours/presentation/details/logistics_entries.h"

#include "core/json/json_read.h"
#include "features/tours/presentation/details/raw_item_text.h"

QList<LogisticsEntry> logisticsEntries(const RawJsonList &items)
{
    QList<LogisticsEntry> entries;
    if (!items || !items->is_array())
        return entries;
    for (const auto &item : *items) {
        // The default form is Bullet, so only the information-box branch needs to set it.
        LogisticsEntry entry;
        // This check comes first and counts a null value as present, so {"content": null} still
        // gives a box, with empty text.
        if (raw_item::hasKey(item, "content")) {
            entry.form = LogisticsEntry::Form::InfoBox;
            entry.title = raw_item::text(item, "title");
            entry.text = raw_item::text(item, "content").value_or(QString());
        } else if (item.is_object()) {
            entry.text = raw_item::text(item, "item").value_or(json_read::textForm(item));
        } else {
            entry.text = json_read::textForm(item);
        }
        entries << entry;
    }
    return entries;
}
