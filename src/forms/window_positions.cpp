#include "forms/window_positions.h"

#include "forms/main_window_services.h"
#include "foundation/layered_settings.h"
#include "foundation/user_interaction.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace halvorin {

namespace {

QSize SchermGrootte()
{
    if (QScreen* scherm = QGuiApplication::primaryScreen())
        return scherm->geometry().size();
    return {1024, 768};
}

} // namespace

std::shared_ptr<THalvorinINI> HaalLokaleIni()
{
    if (HoofdForm)
        if (THalvorinINI* ini = HoofdForm->LokaleIni())
            return std::shared_ptr<THalvorinINI>(ini, [](THalvorinINI*) {});
    return std::make_shared<THalvorinINI>();
}

void SchrijfVensterPositie(QWidget& venster, TIniFile& ini, const std::string& sectie)
{
    try {
        if (venster.isMaximized()) {
            ini.WriteString(sectie, "WindowsState", "Maximaal");
            return;
        }
        ini.WriteString(sectie, "WindowsState", "Normaal");
        ini.WriteInteger(sectie, "Breedte", venster.width());
        ini.WriteInteger(sectie, "Hoogte", venster.height());
        ini.WriteInteger(sectie, "PosX", venster.geometry().x());
        ini.WriteInteger(sectie, "PosY", venster.geometry().y());
    } catch (const std::exception&) {
        MessageDialog("Fout bij schrijven naar " + ini.FileName() + "\n\rIs het bestand soms Alleen-lezen (Read-only)?",
                      mtError, mbOKAlleen, 205);
    }
}

void LeesVensterPositie(QWidget& venster, TIniFile& ini, const std::string& sectie)
{
    if (venster.isMaximized() || venster.isMinimized() || venster.isFullScreen())
        return;
    const QSize scherm = SchermGrootte();
    const std::string staat = ini.ReadString(sectie, "WindowsState", "Normaal");
    const int breedte = std::max(std::min(ini.ReadInteger(sectie, "Breedte", venster.width()), scherm.width()), 30);
    const int hoogte = std::max(std::min(ini.ReadInteger(sectie, "Hoogte", venster.height()), scherm.height()), 30);
    const int links = std::max(std::min(ini.ReadInteger(sectie, "PosX", venster.geometry().x()), scherm.width() - breedte), 0);
    const int boven = std::max(std::min(ini.ReadInteger(sectie, "PosY", venster.geometry().y()), scherm.height() - hoogte), 0);
    if (staat == "Maximaal") {
        venster.setGeometry(links, boven, scherm.width(), scherm.height());
        venster.showMaximized();
        return;
    }
    venster.setGeometry(links, boven, breedte, hoogte);
}

} // namespace halvorin
