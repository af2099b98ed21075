#include "forms/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace halvorin {

namespace {

constexpr double kLeesbaar = 4.5;

double Luminantie(const QColor& kleur)
{
    const auto kanaal = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor k = kleur.toRgb();
    return 0.2126 * kanaal(k.red()) + 0.7152 * kanaal(k.green()) + 0.0722 * kanaal(k.blue());
}

double SlechtsteContrast(const QColor& tekst, std::initializer_list<QColor> achtergronden)
{
    double slechtste = 21;
    for (const QColor& a : achtergronden)
        if (a.isValid())
            slechtste = std::min(slechtste, KleurContrast(tekst, a));
    return slechtste;
}

} // namespace

double KleurContrast(const QColor& a, const QColor& b)
{
    const double la = Luminantie(a);
    const double lb = Luminantie(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LeesbareTekstKleur(const QColor& tekst, std::initializer_list<QColor> achtergronden)
{
    if (tekst.isValid() && SlechtsteContrast(tekst, achtergronden) >= kLeesbaar)
        return tekst;
    const QColor zwart(Qt::black);
    const QColor wit(Qt::white);
    return SlechtsteContrast(wit, achtergronden) > SlechtsteContrast(zwart, achtergronden) ? wit : zwart;
}

QColor LeesbareTint(const QColor& tint, const QColor& achtergrond)
{
    if (!tint.isValid() || !achtergrond.isValid() || KleurContrast(tint, achtergrond) >= kLeesbaar)
        return tint;
    const QColor van = tint.toRgb();
    const QColor doel = LeesbareTekstKleur(QColor(), {achtergrond}).toRgb();
    constexpr int kStappen = 64;
    for (int stap = 1; stap <= kStappen; ++stap) {
        const auto meng = [&](int a, int b) { return a + (b - a) * stap / kStappen; };
        const QColor k(meng(van.red(), doel.red()), meng(van.green(), doel.green()), meng(van.blue(), doel.blue()));
        if (KleurContrast(k, achtergrond) >= kLeesbaar)
            return k;
    }
    return doel;
}

QColor ZichtbareGrijzeTekstKleur(const QColor& grijs, const QColor& tekst,
                                 std::initializer_list<QColor> achtergronden)
{
    constexpr double kZichtbaar = 3.0;
    if (!grijs.isValid() || !tekst.isValid())
        return grijs;
    const QColor van = grijs.toRgb();
    const QColor naar = tekst.toRgb();
    for (int stap = 0; stap <= 20; ++stap) {
        const auto meng = [&](int a, int b) { return a + (b - a) * stap / 20; };
        const QColor k(meng(van.red(), naar.red()), meng(van.green(), naar.green()), meng(van.blue(), naar.blue()));
        if (SlechtsteContrast(k, achtergronden) >= kZichtbaar)
            return k;
    }
    return naar;
}

QColor GedempteTekstKleur(const QColor& grijs, const QColor& tekst, std::initializer_list<QColor> achtergronden)
{
    constexpr double kApart = 1.5;
    if (!grijs.isValid() || !tekst.isValid())
        return grijs;
    const QColor van = grijs.toRgb();
    const QColor naar = tekst.toRgb();
    QColor beste = van;
    double besteContrast = -1;
    for (int stap = 0; stap <= 20; ++stap) {
        const auto meng = [&](int a, int b) { return a + (b - a) * stap / 20; };
        const QColor k(meng(van.red(), naar.red()), meng(van.green(), naar.green()), meng(van.blue(), naar.blue()));
        if (KleurContrast(k, naar) < kApart)
            break;
        const double contrast = SlechtsteContrast(k, achtergronden);
        if (contrast >= kLeesbaar)
            return k;
        if (contrast > besteContrast) {
            beste = k;
            besteContrast = contrast;
        }
    }
    return beste;
}

} // namespace halvorin
