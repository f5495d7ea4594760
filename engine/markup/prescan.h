// A light scan of markup before the HTML parser sees it: bounds on what
// would make the parser slow, and a way around one of its faults.
#pragma once

#include <string>
#include <string_view>

namespace lumorra {

// The markup with start tags past a bounded depth of open elements, and
// attributes past a bounded count, left out; their text stays.
std::string BoundNesting(std::string_view s);

} // namespace lumorra
