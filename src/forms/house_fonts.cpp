#include "forms/house_fonts.h"

#include "foundation/ui/screen_routines_ui.h"

#include <QStringList>

#include <mutex>

namespace halvorin {

namespace {

void RegistreerVervangers()
{
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] {
        const QStringList zonderSchreef = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), zonderSchreef);
        QFont::insertSubstitutions(QStringLiteral("Arial"), zonderSchreef);
        QFont::insertSubstitutions(QStringLiteral("Tahoma"), zonderSchreef);
        QFont::insertSubstitutions(QStringLiteral("Courier New"),
                                   {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    });
}

} // namespace

QFont HuisFont(const std::string& naam, int grootte)
{
    RegistreerVervangers();
    QFont font(NaarQString(naam));
    if (naam == "Courier New")
        font.setStyleHint(QFont::TypeWriter);
    else if (naam == "Times New Roman")
        font.setStyleHint(QFont::Serif);
    else
        font.setStyleHint(QFont::SansSerif);
    if (grootte > 0)
        font.setPointSize(grootte);
    return font;
}

std::string FontNaam(const QFont& font)
{
    return VanQString(font.family());
}

TFontStijlen FontStijl(const QFont& font)
{
    TFontStijlen stijl = 0;
    if (font.bold())
        stijl |= fsBold;
    if (font.italic())
        stijl |= fsItalic;
    if (font.underline())
        stijl |= fsUnderline;
    if (font.strikeOut())
        stijl |= fsStrikeOut;
    return stijl;
}

void ZetFontStijl(QFont& font, TFontStijlen stijl)
{
    font.setBold(stijl & fsBold);
    font.setItalic(stijl & fsItalic);
    font.setUnderline(stijl & fsUnderline);
    font.setStrikeOut(stijl & fsStrikeOut);
}

} // namespace halvorin
