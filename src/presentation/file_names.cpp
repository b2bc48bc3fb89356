/*
 * Both helpers are stateless: one cuts a name out of a path by string positions, the other narrows
 * a double.
 */
#include "src/presentation/file_names.h"

#include <climits>
#include <cmath>

namespace presentation {

std::string baseNameOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder: "a.b/fire" gives "fire".
    if (dot == std::string::npos || dot < start) {
        return path.substr(start);
    }
    return path.substr(start, dot - start);
}

int truncatedInt(double value) {
    // NaN fails both range comparisons below, so it is caught before the cast.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace presentation
