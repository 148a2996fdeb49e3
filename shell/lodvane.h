#pragma once

#include "runtime/ui/application.h"

#include <QLockFile>
#include <QString>

// The application object: start-up (one copy per data folder, screen, data-source
// registration, connection, logon window) and the close handler that disconnects.
class lodvane : public rt::Application {
public:
    lodvane();
    ~lodvane() override;

    // The open handler: runs the start-up; the logon window drives the application after.
    void open(const QString& commandline) override;
    // The close handler: disconnects unless start-up failed, then ends at once.
    void close() override;
    // Every window but the logon and the frame looks at the database first: one that can no
    // longer be read is told once, and the window that would read it does not open.
    bool mayOpen(const QString& className) override;
    // The same look, for a window already open that reads again.
    bool mayRead() override;
    // Writes the data source and driver entries into the registry stand-in.
    void wf_register_odbc();

    QString name;

private:
    QLockFile lock_;
};
