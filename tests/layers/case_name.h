#pragma once

#include <cctype>
#include <ostream>
#include <string>

// Turns a table row's description into a test name that gtest accepts.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    }
};

namespace {
// Table rows print as their description instead of raw bytes in test listings. It lives in
// the file's unnamed namespace, where the rows are declared, so argument lookup finds it.
template <typename Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}
}  // namespace
