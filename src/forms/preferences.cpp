#include "forms/preferences.h"

#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/ini_file.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cctype>

namespace halvorin {

namespace {

int metingen = 0;

int LeesGetal(TIniFile& ini, const std::string& sectie, const std::string& sleutel, int standaard)
{
    std::int32_t waarde = 0;
    return StrToIntCheck(ini.ReadString(sectie, sleutel, std::to_string(standaard)), waarde) ? waarde : standaard;
}

bool LeesVlag(TIniFile& ini, const std::string& sectie, const std::string& sleutel, bool standaard)
{
    return LeesGetal(ini, sectie, sleutel, standaard ? 1 : 0) == 1;
}

int SchermPPI()
{
    const QScreen* scherm = QGuiApplication::primaryScreen();
    return scherm ? static_cast<int>(scherm->logicalDotsPerInch()) : 96;
}

} // namespace

TVoorkeuren StandaardVoorkeuren(int schermBreedte, int schermHoogte, int ppi)
{
    TVoorkeuren v;
    // Nine tenths of the screen, so that the page tree and the pages both fit; never less than the pages need
    // at the default font, never more than the screen.
    v.Breedte = std::min(std::max(SchaalNaarPPIVoor(855, ppi), schermBreedte * 9 / 10), schermBreedte);
    v.Hoogte = std::min(std::max(SchaalNaarPPIVoor(9 * 73, ppi), schermHoogte * 9 / 10), schermHoogte);
    v.PosX = std::max(schermBreedte - v.Breedte, 0) / 2;
    v.PosY = std::max(schermHoogte - v.Hoogte, 0) / 2;
    return v;
}

void LeesVoorkeuren(TIniFile& ini, const std::string& s, TVoorkeuren& v)
{
    v.PosX = LeesGetal(ini, s, "PosX", v.PosX);
    v.PosY = LeesGetal(ini, s, "PosY", v.PosY);
    v.Breedte = LeesGetal(ini, s, "Breedte", v.Breedte);
    v.Hoogte = LeesGetal(ini, s, "Hoogte", v.Hoogte);
    v.FormGrootte = LeesGetal(ini, s, "FormGrootte", v.FormGrootte);
    v.Hintpauze = LeesGetal(ini, s, "Hintpauze", v.Hintpauze);
    v.Afdrukwijze = LeesGetal(ini, s, "Afdrukwijze", v.Afdrukwijze);
    v.RSSModus = LeesGetal(ini, s, "RSS Productservice mode", v.RSSModus);
    v.DisplayPathMode = LeesGetal(ini, s, "DisplayPathMode", v.DisplayPathMode);
    v.WindowsState = ini.ReadString(s, "WindowsState", v.WindowsState).substr(0, 255);
    v.Kleur = ini.ReadString(s, "Kleur", v.Kleur).substr(0, 255);
    v.Font = ini.ReadString(s, "Font", v.Font).substr(0, 255);
    v.AutomatischeOpslag = LeesVlag(ini, s, "Automatische_opslag", v.AutomatischeOpslag);
    v.Hints = LeesVlag(ini, s, "Hints", v.Hints);
    v.EenvoudigValutaSymbool = LeesVlag(ini, s, "GebruikEenvoudigValutaSymbool", v.EenvoudigValutaSymbool);
    v.Overstrikemode = LeesVlag(ini, s, "Overstrikemode", v.Overstrikemode);
    v.GebruikWord = LeesVlag(ini, s, "GebruikWord", v.GebruikWord);
    v.MetPDF = LeesVlag(ini, s, "MetPDF", v.MetPDF);
}

void SchrijfVoorkeuren(TIniFile& ini, const std::string& s, const TVoorkeuren& v)
{
    ini.WriteInteger(s, "FormGrootte", v.FormGrootte);
    ini.WriteString(s, "Kleur", v.Kleur);
    ini.WriteString(s, "Font", v.Font);
    ini.WriteInteger(s, "Hintpauze", v.Hintpauze);
    ini.WriteInteger(s, "Afdrukwijze", v.Afdrukwijze);
    ini.WriteInteger(s, "RSS Productservice mode", v.RSSModus);
    ini.WriteInteger(s, "DisplayPathMode", v.DisplayPathMode);
    ini.WriteBool(s, "Automatische_opslag", v.AutomatischeOpslag);
    ini.WriteBool(s, "Hints", v.Hints);
    ini.WriteBool(s, "GebruikWord", v.GebruikWord);
    ini.WriteBool(s, "MetPDF", v.MetPDF);
    ini.WriteBool(s, "GebruikEenvoudigValutaSymbool", v.EenvoudigValutaSymbool);
    ini.WriteBool(s, "Overstrikemode", v.Overstrikemode);
}

void PasVoorkeurenAanScherm(TVoorkeuren& v, int sw, int sh, int ppi)
{
    for (char& c : v.Kleur)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    v.FormGrootte = std::min(v.FormGrootte, SchermSchaalVoor(sw, sh));
    v.Breedte = std::min(std::max(v.Breedte, SchaalNaarPPIVoor(v.FormGrootte * 95, ppi)), sw);
    v.Hoogte = std::min(std::max(v.Hoogte, SchaalNaarPPIVoor(v.FormGrootte * 73, ppi)), sh);
    v.PosX = std::max(std::min(v.PosX, std::max(sw - v.Breedte, 0)), 0);
    v.PosY = std::max(std::min(v.PosY, std::max(sh - v.Hoogte, 0)), 0);
}

TPaginaMaat PaginaPaneelMaat(int f, int ppi)
{
    return {(f < 10 ? 0 : (f - 9) * 16) + SchaalNaarPPIVoor(f * 84, ppi), SchaalNaarPPIVoor(f * 50, ppi)};
}

int CalcFontSize(int grootte, const std::string& font, int ppi)
{
    try {
        ++metingen;
        // A hidden image at the screen's pixels per inch stands for the screen's canvas.
        QImage beeld(1, 1, QImage::Format_RGB32);
        const int dpm = static_cast<int>(ppi / 0.0254 + 0.5);
        beeld.setDotsPerMeterX(dpm);
        beeld.setDotsPerMeterY(dpm);
        const QString proef = QStringLiteral("9999999999");
        const QFont referentie(font == "Courier New" ? QStringLiteral("Courier New") : QStringLiteral("Arial"), 9);
        int w = QFontMetrics(referentie, &beeld).horizontalAdvance(proef);
        if (ppi != 96 || grootte > 9)
            --w;
        const int grens = MulDiv(w, grootte, 9);
        int maat = std::max(grootte, 1);
        for (; maat > 1; --maat) {
            const QFont proefFont(NaarQString(font), maat);
            if (QFontMetrics(proefFont, &beeld).horizontalAdvance(proef) <= grens)
                break;
        }
        return maat;
    } catch (const std::exception& e) {
        FoutMelding(std::string("CalcFontSize: ") + e.what());
        return grootte;
    }
}

int FontGrootte(int grootte, const std::string& font)
{
    static int vraag = -1;
    static std::string vraagFont;
    static int antwoord = 0;
    if (grootte != vraag || font != vraagFont) {
        antwoord = CalcFontSize(grootte, font, SchermPPI());
        vraag = grootte;
        vraagFont = font;
    }
    return antwoord;
}

int CourierGrootte(int grootte)
{
    static int vraag = -1;
    static int antwoord = 0;
    if (grootte != vraag) {
        antwoord = CalcFontSize(grootte, "Courier New", SchermPPI());
        vraag = grootte;
    }
    return antwoord;
}

int AantalFontMetingen()
{
    return metingen;
}

} // namespace halvorin
