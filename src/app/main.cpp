// The entry routine of the return program. Until the application shell exists it opens an empty main
// window with the program's title.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvorin VPB 2021"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vennootschapsbelasting 2021"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
