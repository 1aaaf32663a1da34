#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace setup {

// The product's files that Setup carries. Entry n (counting from 1) is the file at
// RelativePath(n) of the installation folder, with '/' between folders; entries come in the
// order they are installed and logged.
class Payload {
public:
    virtual ~Payload() = default;
    virtual int Count() const = 0;
    virtual QString RelativePath(int n) const = 0;
    // The entry's bytes, or nothing when they can not be read.
    virtual std::optional<QByteArray> Bytes(int n) const = 0;
};

}  // namespace setup
