#include "forms/house_fonts.h"

#include "foundation/ui/screen_routines_ui.h"

#include <QFontDatabase>

namespace halvorin {

namespace {

struct Vervanging {
    const char* naam;
    const char* vervanger;
    bool vastePitch;
};

constexpr Vervanging Vervangingen[] = {
    {"Arial", "Liberation Sans", false},
    {"MS Sans Serif", "Liberation Sans", false},
    {"Courier New", "Liberation Mono", true},
};

} // namespace

QString HuisFontFamilie(const std::string& naam)
{
    QString familie = NaarQString(naam);
    bool vastePitch = false;
    for (const Vervanging& v : Vervangingen) {
        if (naam == v.naam) {
            familie = QString::fromLatin1(v.vervanger);
            vastePitch = v.vastePitch;
            break;
        }
    }
    if (!QFontDatabase::hasFamily(familie))
        familie = vastePitch ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans");
    return familie;
}

QFont HuisFont(const std::string& naam, int punten, bool vet)
{
    QFont font(HuisFontFamilie(naam), punten, vet ? QFont::Bold : QFont::Normal);
    return font;
}

} // namespace halvorin
