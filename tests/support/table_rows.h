#pragma once

#include <cctype>
#include <ostream>
#include <string>

// Table rows carry a `name`; these make it the test's name and what a failure prints.
struct RowName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    }
};

// Rows print as their name in listings and failures. It lives in the including file's unnamed
// namespace, where the rows are declared, so argument lookup finds it.
namespace {
template <typename Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}
}  // namespace
