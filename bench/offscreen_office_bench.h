#pragma once

// What the benches of windows on an office database share: the offscreen platform, a temporary folder for the
// program's runtime, data and settings folders, the application with its messages recorded, and a module on a
// new SQLite office file with the starting schema in that folder. The members are made in the order written.

#include "database/data_module.h"
#include "foundation/user_interaction.h"
#include "sqlite_office_bench.h"

#include <QApplication>
#include <QTemporaryDir>

namespace halvorin::bench {

struct TSchermKantoor {
    TSchermKantoor(int& argc, char** argv) : app(argc, argv)
    {
        MaakSqliteKantoor(m, map.filePath("kantoor.db").toStdString());
    }

    // The platform and the runtime folder, set before the application is made.
    static bool ZetPlatform(const QTemporaryDir& map)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_RUNTIME_DIR", map.path().toUtf8());
        return true;
    }
    // The data and settings folders, set before the module is made.
    static bool ZetMappen(const QTemporaryDir& map)
    {
        qputenv("XDG_DATA_HOME", map.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", map.filePath("config").toUtf8());
        return true;
    }

    QTemporaryDir map;
    bool platformGezet = ZetPlatform(map);
    QApplication app;
    ScopedRecordingInteraction scherm;
    bool mappenGezet = ZetMappen(map);
    THlvDataModule m;
};

} // namespace halvorin::bench
