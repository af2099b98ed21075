#include "forms/window_positions.h"

#include "forms/main_window_services.h"
#include "foundation/layered_settings.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/window_placement.h"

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
    const std::string staat = ini.ReadString(sectie, "WindowsState", "Normaal");
    if (staat == "Maximaal") {
        const QScreen* scherm = SchermVanEigenaar(venster);
        venster.setGeometry(scherm ? scherm->availableGeometry() : QRect(QPoint(0, 0), SchermGrootte()));
        venster.showMaximized();
        return;
    }
    const int breedte = std::max(ini.ReadInteger(sectie, "Breedte", venster.width()), 30);
    const int hoogte = std::max(ini.ReadInteger(sectie, "Hoogte", venster.height()), 30);
    // Without a kept position the window opens in the middle of its owner's screen; a kept one (the position
    // of its inside, as written) is kept wholly inside that screen.
    const bool bewaard = ini.ValueExists(sectie, "PosX") && ini.ValueExists(sectie, "PosY");
    if (bewaard)
        venster.setGeometry(ini.ReadInteger(sectie, "PosX", 0), ini.ReadInteger(sectie, "PosY", 0), breedte, hoogte);
    else
        venster.resize(breedte, hoogte);
    PlaatsOpScherm(venster, !bewaard);
}

} // namespace halvorin
