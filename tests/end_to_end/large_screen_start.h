#pragma once

// The program as its entry routine installs it on a 1600 x 1000 screen, for the tests that look at what a user
// sees there and keep pictures of it.

#include "program_start.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <utility>

namespace halvorin::testing {

// The main window gets the keyboard and the filing module's storage areas are forgotten; the questions about a
// missing storage area and about saving the file are answered No. A test on any other screen size is skipped;
// the folder for the pictures is made before each test.
class TGrootSchermStart : public TProgrammaStart<> {
protected:
    explicit TGrootSchermStart(QString fotoMap)
        : TProgrammaStart({.actief = true, .opslaggebieden = true}), fotoMap_(std::move(fotoMap))
    {
        gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}, {"Wilt u het bestand opslaan?", mrNo}};
    }
    void SetUp() override
    {
        const QScreen* scherm = QGuiApplication::primaryScreen();
        if (!scherm || scherm->size() != QSize(1600, 1000))
            GTEST_SKIP() << "runs on its 1600 x 1000 screen";
        TProgrammaStart::SetUp();
        QDir().mkpath(fotoMap_);
    }

private:
    QString fotoMap_;
};

} // namespace halvorin::testing
