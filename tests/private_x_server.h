#pragma once
// A private X server for the tests that need a real one: Xvfb on a display number of its own
// choosing (-displayfd), so parallel runs never meet. Tests skip where Xvfb is missing.

#include <QProcess>
#include <QString>
#include <QStringList>

bool XvfbInstalled();

class PrivateXServer {
public:
    // extraArguments: more of the server's options, such as its auto-repeat timing.
    explicit PrivateXServer(const QStringList& extraArguments = {});
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    bool running() const { return !display_.isEmpty(); }
    QString display() const { return display_; }  // ":N", empty when it did not start

private:
    QProcess server_;
    QString display_;
};
