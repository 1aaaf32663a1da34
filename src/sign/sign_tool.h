#pragma once

#include <QStringList>
#include <QTextStream>

namespace sign {

// Exit statuses of the maker's signing tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadUse = 2;

// Runs one command of tessalon-sign (`arguments` without the program name): keygen, sign or
// verify. Results go to `out`, usage and errors to `err`; the secret key is never written to
// either.
int RunSignTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace sign
