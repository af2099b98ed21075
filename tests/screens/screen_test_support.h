#pragma once

// What the screen tests of the return pages share: a test main window that counts the update requests it
// receives, and the screenshot of a window into the build folder.

#include "forms/test_main_window.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace halvorin::test {

class TelHoofdForm : public TestHoofdForm {
public:
    void UpdateVerzoek() override
    {
        ++verzoeken;
        TestHoofdForm::UpdateVerzoek();
    }
    int verzoeken = 0;
};

inline void Schermafdruk(QWidget* venster, const char* naam)
{
    const QImage beeld = venster->grab().toImage();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam))));
}

} // namespace halvorin::test
