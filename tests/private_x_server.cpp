/*
 * Runs Xvfb as a child process for the lifetime of the object. A failure at any step of the start
 * leaves the display name empty, which is how callers learn of it.
 */
#include "tests/private_x_server.h"

#include <QStandardPaths>

bool XvfbInstalled() {
    return !QStandardPaths::findExecutable("Xvfb").isEmpty();
}

PrivateXServer::PrivateXServer(const QStringList& extraArguments) {
    if (!XvfbInstalled()) return;
    server_.start(QStandardPaths::findExecutable("Xvfb"),
                  QStringList{"-displayfd", "1", "-screen", "0", "800x700x24", "-nolisten", "tcp"} +
                      extraArguments);
    if (!server_.waitForStarted(10000)) return;
    // The number may arrive in pieces; the newline marks it complete.
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(10000))
        number += server_.readAllStandardOutput();
    if (!number.trimmed().isEmpty()) display_ = ":" + QString::fromLatin1(number.trimmed());
}

PrivateXServer::~PrivateXServer() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    if (!server_.waitForFinished(10000)) server_.kill();
}
