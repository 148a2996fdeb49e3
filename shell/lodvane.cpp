#include "shell/lodvane.h"

#include "display/f_set_resize_factor.h"
#include "globals/globals.h"
#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/profile.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"
#include "runtime/wholefile.h"
#include "security/f_security_check.h"
#include "shell/f_connect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

QString lockPath() {
    return rt::dataFile(QStringLiteral("Lodvane.lock"));
}

} // namespace

lodvane::lodvane() : lock_(lockPath()) {
    name = QStringLiteral("lodvane");
    // Only a dead process leaves a stale lock; a long run never makes its own lock stale.
    lock_.setStaleLockTime(0);
}

lodvane::~lodvane() {
    lock_.unlock();
}

void lodvane::open(const QString&) {
    // A write past the largest file allowed is told, not the end of the program.
    rt::FailWritesPastTheFileSizeLimit();
    // The database is known before any file is written, the lock first: no write of the
    // start can replace it.
    rt::ProtectConfiguredDatabase();
    if (rt::RefuseProgramFile(lockPath())) {
        rt::halt();
        return;
    }
    // One copy per data folder, held for the whole run (the logon window included).
    if (!lock_.tryLock(0)) {
        rt::MessageBox(QStringLiteral("LODVANE"),
                       QStringLiteral("Lodvane is already open.\nIt has not been restarted."));
        rt::halt();
        return;
    }

    gb_windows_error = false;

    // The environment is Qt's; there is no 16-bit system to refuse.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        rt::MessageBox(QStringLiteral("WINDOWS ENVIRONMENT"),
                       QStringLiteral("Unable to read Windows Environment. \nApplication cannot "
                                      "continue."));
        gb_windows_error = true;
        rt::haltClose();
        return;
    }
    gi_pixel_screenwidth = screen->geometry().width();
    gi_pixel_screenheight = screen->geometry().height();
    gi_screenwidth = rt::pixelsToUnitsX(gi_pixel_screenwidth);
    gi_screenheight = rt::pixelsToUnitsY(gi_pixel_screenheight);

    f_set_resize_factor();
    if (ended())
        return;

    if (!f_connect()) {
        rt::MessageBox(QStringLiteral("Cannot Connect to Database"), sqlca.SQLErrText);
        gb_windows_error = true;
        rt::haltClose();
        return;
    }
    // Only a start that goes on changes the data folder: its mode, then the data source.
    rt::keepDataFolderOwnerOnly();
    wf_register_odbc();

    rt::open(QStringLiteral("w_logon"));
}

void lodvane::close() {
    // A connection already lost (a server that ended the session, a file its owner closed to
    // this user) has nothing to disconnect: the read that found it gone said so.
    if (!gb_windows_error && sqlca.isConnected()) {
        sqlca.disconnect();
        if (sqlca.SQLCode != 0)
            rt::MessageBox(QStringLiteral("Disconnect Error"), sqlca.SQLErrText);
    }
    rt::halt();
}

bool lodvane::mayOpen(const QString& className) {
    // The logon reads and tells for itself; the frame is never left closed behind a window.
    if (className == QLatin1String("w_logon") || className == QLatin1String("w_main"))
        return true;
    return mayRead();
}

bool lodvane::mayRead() {
    return f_database_readable();
}

void lodvane::wf_register_odbc() {
    const QString ls_appname = QStringLiteral("Lodvane");
    // The installation folder of the original is the data folder here.
    const QString ls_appdir = QDir::toNativeSeparators(rt::dataFolder());
    const QString sep = QDir::separator();
    const QString odbcIni = QStringLiteral("HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI");
    const QString odbcInst = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBCINST.INI");
    const QString dataSource = odbcIni + QStringLiteral("\\") + ls_appname;
    const QString dataSources = odbcIni + QStringLiteral("\\ODBC Data Sources");
    const QString drivers = odbcInst + QStringLiteral("\\ODBC Drivers");
    const QString translators = odbcInst + QStringLiteral("\\ODBC Translators");
    const QString driverName = QStringLiteral("Sybase SQL Anywhere 5.0");
    const QString driver = odbcInst + QStringLiteral("\\") + driverName;
    const QString translator = driver + QStringLiteral(" Translator");
    const QString driverFile = ls_appdir + sep + QStringLiteral("wod50t.dll");
    const QString translatorFile = ls_appdir + sep + QStringLiteral("wtr50t.dll");
    // The data source's password is a setting, not part of the program.
    const QString ini = rt::dataFile(QStringLiteral("Lodvane.ini"));
    const QString password = rt::ProfileString(ini, QStringLiteral("ODBC"), QStringLiteral("PWD"),
                                               QStringLiteral("zqv"));
    // A password of the hotel's own in the settings file is for the owner's eyes only.
    if (password != QLatin1String("zqv"))
        rt::RestrictToOwner(ini);

    // A failed write is skipped without a message; start-up goes on. A registry that leads to
    // the database is told once and left alone.
    if (rt::RefuseProgramFile(rt::dataFile(QStringLiteral("registry.ini"))))
        return;
    rt::RegistrySet(dataSource, QStringLiteral("Autostop"), QStringLiteral("True"));
    rt::RegistrySet(dataSource, QStringLiteral("DatabaseFile"),
                    ls_appdir + sep + ls_appname + QStringLiteral(".db"));
    rt::RegistrySet(dataSource, QStringLiteral("DatabaseName"), ls_appname);
    rt::RegistrySet(dataSource, QStringLiteral("Driver"), driverFile);
    rt::RegistrySet(dataSource, QStringLiteral("PWD"), password);
    rt::RegistrySet(dataSource, QStringLiteral("Start"),
                    ls_appdir + sep + QStringLiteral("rtdsk50.exe -d -c512"));
    rt::RegistrySet(dataSource, QStringLiteral("UID"), QStringLiteral("dba"));
    rt::RegistrySet(dataSources, ls_appname, driverName);
    rt::RegistrySet(drivers, driverName, QStringLiteral("Installed"));
    rt::RegistrySet(translators, driverName, QStringLiteral("Installed"));
    rt::RegistrySet(driver, QStringLiteral("Lodvane Driver"), driverFile);
    rt::RegistrySet(driver, QStringLiteral("Lodvane Setup"), driverFile);
    rt::RegistrySet(translator, QStringLiteral("Lodvane Driver"), translatorFile);
    rt::RegistrySet(translator, QStringLiteral("Lodvane Setup"), translatorFile);
    rt::RegistrySet(translator, QStringLiteral("Lodvane Translator"), translatorFile);
    // The stand-in registry now holds a password.
    rt::RestrictToOwner(rt::dataFile(QStringLiteral("registry.ini")));
}
