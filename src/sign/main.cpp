#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "sign/sign_tool.h"

// The maker's tool for publishing updates: key pairs, detached signatures and their check.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = sign::RunSignTool(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
