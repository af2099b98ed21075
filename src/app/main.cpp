// The entry routine of the return program. Until the application shell exists it opens an empty main
// window with the program's title.

#include "foundation/ui/qt_user_interaction.h"
#include "reports/ui/hlv_pdf_writer.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvorin VPB 2021"));
    halvorin::InstalleerSchermInteractie();
    halvorin::InstalleerRapportUitvoer();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vennootschapsbelasting 2021"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
