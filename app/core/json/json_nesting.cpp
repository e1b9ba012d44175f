#include "core/json/json_read.h"

#include "core/errors/exceptions.h"

#include <string>
#include <utility>
#include <vector>

namespace json_read {

void checkNesting(const Json &value, const char *what)
{
    // Depth-first with an explicit stack: the depth of a hostile reply must not become ours.
    std::vector<std::pair<const Json *, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured())
            continue;
        if (depth >= kMaxNesting)
            throw TypeConversionError(std::string("JSON value \"") + what + "\": expected less deeply nested values");
        for (const auto &child : *node)
            if (child.is_structured())
                pending.emplace_back(&child, depth + 1);
    }
}

} // namespace json_read
