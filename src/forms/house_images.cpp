#include "forms/house_images.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <memory>

namespace halvorin {

QPixmap THlvImageList::Beeld(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return beelden_[static_cast<std::size_t>(index)];
}

namespace {

using Tekening = std::function<void(QPainter&)>;

QPixmap Teken(const Tekening& tekening)
{
    QPixmap beeld(16, 16);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    tekening(p);
    return beeld;
}

QPen Pen(const QColor& kleur, qreal breedte = 1.5)
{
    return QPen(kleur, breedte, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

const QColor kGroen(0, 140, 40);
const QColor kRood(200, 20, 20);
const QColor kBlauw(20, 70, 190);
const QColor kGeel(230, 180, 20);
const QColor kGrijs(110, 110, 110);
const QColor kBruin(170, 120, 40);

void Vink(QPainter& p, const QColor& kleur = kGroen)
{
    p.setPen(Pen(kleur, 2.5));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
}

void Kruis(QPainter& p, const QColor& kleur = kRood)
{
    p.setPen(Pen(kleur, 2.5));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void Letter(QPainter& p, const QString& tekst, const QColor& kleur, bool rond = true)
{
    if (rond) {
        p.setPen(Qt::NoPen);
        p.setBrush(kleur);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(Qt::white);
    } else {
        p.setPen(kleur);
    }
    QFont f = p.font();
    f.setPixelSize(tekst.size() > 1 ? 8 : 11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, tekst);
}

void Pijl(QPainter& p, bool rechts, const QColor& kleur = kBlauw)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    const qreal s = rechts ? 1 : -1;
    const qreal m = 8;
    p.drawPolygon(QPolygonF({QPointF(m - s * 6, 6), QPointF(m, 6), QPointF(m, 2.5), QPointF(m + s * 6, 8),
                             QPointF(m, 13.5), QPointF(m, 10), QPointF(m - s * 6, 10)}));
}

void Map(QPainter& p, bool open)
{
    p.setPen(Pen(kBruin, 1));
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.drawRect(QRectF(1.5, 3, 5, 2));
    if (open) {
        p.setBrush(QColor(250, 225, 140));
        p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    }
}

void Blad(QPainter& p)
{
    p.setPen(Pen(kGrijs, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(3.5, 1.5), QPointF(10, 1.5), QPointF(12.5, 4), QPointF(12.5, 14.5),
                             QPointF(3.5, 14.5)}));
}

void Slot(QPainter& p, bool open)
{
    p.setPen(Pen(kGrijs, 1.5));
    p.setBrush(Qt::NoBrush);
    if (open)
        p.drawArc(QRectF(8, 1.5, 6, 8), 0, 180 * 16);
    else
        p.drawArc(QRectF(5, 1.5, 6, 8), 0, 180 * 16);
    p.setPen(Pen(kBruin, 1));
    p.setBrush(kGeel);
    p.drawRect(QRectF(3.5, 7.5, 9, 7));
}

void Schakel(QPainter& p, bool los)
{
    p.setPen(Pen(kGrijs, 1.8));
    p.setBrush(Qt::NoBrush);
    if (los) {
        p.drawRoundedRect(QRectF(1, 5, 6, 6), 3, 3);
        p.drawRoundedRect(QRectF(9, 5, 6, 6), 3, 3);
        p.setPen(Pen(kRood, 1.2));
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
    } else {
        p.drawRoundedRect(QRectF(1, 5, 8, 6), 3, 3);
        p.drawRoundedRect(QRectF(7, 5, 8, 6), 3, 3);
    }
}

void Trechter(QPainter& p, bool uit)
{
    p.setPen(Pen(kBlauw, 1));
    p.setBrush(QColor(120, 160, 230));
    p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(14.5, 2.5), QPointF(9.5, 8), QPointF(9.5, 13.5),
                             QPointF(6.5, 11.5), QPointF(6.5, 8)}));
    if (uit)
        Kruis(p);
}

void Tandwiel(QPainter& p)
{
    p.setPen(Pen(kGrijs, 2.5));
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, -7), QPointF(0, 7));
        p.restore();
    }
    p.setPen(Pen(kGrijs, 1));
    p.setBrush(QColor(190, 190, 190));
    p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
}

void Prullenbak(QPainter& p)
{
    p.setPen(Pen(kGrijs, 1));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(4.5, 4.5, 7, 10));
    p.drawLine(QPointF(2.5, 3.5), QPointF(13.5, 3.5));
    p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
    p.drawLine(QPointF(7, 6.5), QPointF(7, 12.5));
    p.drawLine(QPointF(9, 6.5), QPointF(9, 12.5));
}

void Rondpijl(QPainter& p)
{
    p.setPen(Pen(kGroen, 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 290 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kGroen);
    p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(15, 3.5), QPointF(11, 7)}));
}

void Printer(QPainter& p)
{
    p.setPen(Pen(kGrijs, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(QRectF(1.5, 6.5, 13, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

void Deur(QPainter& p)
{
    p.setPen(Pen(kBruin, 1));
    p.setBrush(QColor(200, 150, 80));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setBrush(kGeel);
    p.drawEllipse(QPointF(8, 8), 0.8, 0.8);
    Pijl(p, true, kGroen);
}

void Stop(QPainter& p)
{
    p.setPen(Pen(QColor(120, 0, 0), 1));
    p.setBrush(kRood);
    QPolygonF achthoek;
    for (int i = 0; i < 8; ++i) {
        const qreal hoek = (22.5 + 45.0 * i) * 3.14159265 / 180.0;
        achthoek << QPointF(8 + 7 * std::cos(hoek), 8 + 7 * std::sin(hoek));
    }
    p.drawPolygon(achthoek);
    p.setPen(Pen(Qt::white, 2));
    p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
}

void Potlood(QPainter& p)
{
    p.setPen(Pen(kBruin, 1));
    p.setBrush(kGeel);
    p.drawPolygon(QPolygonF({QPointF(11, 1.5), QPointF(14.5, 5), QPointF(5, 14.5), QPointF(1.5, 14.5),
                             QPointF(1.5, 11)}));
}

void Rekenmachine(QPainter& p)
{
    p.setPen(Pen(kGrijs, 1));
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setBrush(QColor(170, 210, 170));
    p.drawRect(QRectF(4.5, 3.5, 7, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(kGrijs);
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k)
            p.drawRect(QRectF(4.5 + 2.5 * k, 8.5 + 2.5 * r, 1.6, 1.6));
}

// A picture of its own for a place in a list that no control asks for by meaning: a coloured dot with a
// letter, so that each index still differs from its neighbours.
Tekening Stip(int index)
{
    return [index](QPainter& p) {
        const QColor kleur = QColor::fromHsv((index * 47) % 360, 150, 190);
        Letter(p, QString(QChar('A' + index % 26)), kleur);
    };
}

std::vector<Tekening> KnopGlyphs()
{
    std::vector<Tekening> lijst(66);
    for (int i = 0; i < 66; ++i)
        lijst[static_cast<std::size_t>(i)] = Stip(i);
    lijst[0] = [](QPainter& p) { p.setPen(Pen(kGrijs, 2)); p.drawLine(QPointF(4, 8), QPointF(12, 8)); };
    lijst[4] = Printer;
    lijst[7] = [](QPainter& p) { Kruis(p); };
    lijst[10] = Rondpijl;
    lijst[11] = [](QPainter& p) { Map(p, false); };
    lijst[12] = [](QPainter& p) {
        p.save(); p.translate(0, -3); Pijl(p, true); p.restore();
        p.save(); p.translate(0, 3); Pijl(p, false, kGroen); p.restore();
    };
    lijst[14] = [](QPainter& p) { Trechter(p, false); };
    lijst[15] = [](QPainter& p) { Trechter(p, true); };
    lijst[16] = Stop;
    lijst[19] = [](QPainter& p) { Letter(p, QStringLiteral("?"), kBlauw); };
    lijst[22] = Tandwiel;
    lijst[27] = [](QPainter& p) { Schakel(p, false); };
    lijst[29] = [](QPainter& p) { Letter(p, QStringLiteral("\u2212"), kRood); };
    lijst[31] = [](QPainter& p) {
        Blad(p);
        p.setPen(Pen(kGeel, 2));
        p.drawLine(QPointF(11, 9), QPointF(15, 13));
        p.drawLine(QPointF(15, 9), QPointF(11, 13));
    };
    lijst[34] = [](QPainter& p) { Vink(p); };
    lijst[36] = [](QPainter& p) { Slot(p, true); };
    lijst[37] = [](QPainter& p) { Schakel(p, true); };
    lijst[38] = [](QPainter& p) { Map(p, true); };
    lijst[45] = Deur;
    lijst[51] = [](QPainter& p) {
        p.setPen(Pen(kGrijs, 1));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(1.5, 8.5, 13, 6));
        p.save(); p.translate(8, 8); p.rotate(-90); p.translate(-8, -8); Pijl(p, true, kGroen); p.restore();
    };
    lijst[53] = [](QPainter& p) { Slot(p, false); };
    lijst[54] = Prullenbak;
    lijst[58] = [](QPainter& p) { Pijl(p, true); };
    lijst[61] = [](QPainter& p) { Pijl(p, false); };
    lijst[63] = Potlood;
    lijst[65] = Rekenmachine;
    return lijst;
}

// The warning and state pictures, each at the index whose meaning it shows: the index is a warning's level and a
// page's state, and names the hint of a check list's item (THlvCheckList::StandaardHint).
std::vector<Tekening> Waarschuwingen()
{
    std::vector<Tekening> lijst;
    lijst.push_back([](QPainter& p) { Potlood(p); });                              // 0: no meaning of its own
    lijst.push_back([](QPainter& p) { Letter(p, QStringLiteral("A"), kGrijs); });  // 1: "Archief"
    lijst.push_back([](QPainter& p) { Letter(p, QStringLiteral("i"), kBlauw); });  // 2: "Ter informatie"
    lijst.push_back([](QPainter& p) { Vink(p); });                                 // 3: "In orde"
    lijst.push_back([](QPainter& p) { Letter(p, QStringLiteral("N"), kGrijs); });  // 4: "Rubriek is niet ingevuld"
    lijst.push_back([](QPainter& p) { Vink(p, kGrijs); });                         // 5: "Rubriek is ingevuld"
    // 6: converted data not yet shown on the screen
    lijst.push_back([](QPainter& p) { Letter(p, QStringLiteral("!"), QColor(220, 120, 0)); });
    lijst.push_back([](QPainter& p) { Letter(p, QStringLiteral("?"), kBlauw); });  // 7: "Ongebruikelijke situatie"
    lijst.push_back([](QPainter& p) {                                               // 8: "Waarschuwing"
        p.setPen(Pen(QColor(120, 90, 0), 1));
        p.setBrush(kGeel);
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
        Letter(p, QStringLiteral("!"), Qt::black, false);
    });
    lijst.push_back([](QPainter& p) { Letter(p, QStringLiteral("\u00D7"), kRood); }); // 9: "Fout"
    lijst.push_back([](QPainter& p) { Slot(p, false); });                          // 10: "Geen toegang tot deze pagina"
    return lijst;
}

std::vector<Tekening> Letters(const char* letters, int aantal)
{
    std::vector<Tekening> lijst;
    for (int i = 0; i < aantal; ++i) {
        const QString letter = QString::fromLatin1(letters + i, 1);
        const QColor kleur = QColor::fromHsv((i * 67 + 200) % 360, 170, 170);
        lijst.push_back([letter, kleur](QPainter& p) { Letter(p, letter, kleur); });
    }
    return lijst;
}

// A person: head and shoulders.
void Persoon(QPainter& p, const QColor& kleur, qreal x = 0)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    p.drawEllipse(QRectF(x + 5, 1.5, 6, 6));
    p.drawRoundedRect(QRectF(x + 2.5, 8.5, 11, 7), 3, 3);
}

// A building with windows.
void Gebouw(QPainter& p, const QColor& kleur)
{
    p.setPen(Pen(kleur.darker(140), 1));
    p.setBrush(kleur);
    p.drawRect(QRectF(2.5, 3.5, 11, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int rij = 0; rij < 3; ++rij)
        for (int kolom = 0; kolom < 2; ++kolom)
            p.drawRect(QRectF(4.5 + kolom * 4.5, 5.5 + rij * 3.2, 2.5, 2));
}

// The client kinds, by the index the lists draw them at: private person, director-shareholder or partner,
// entrepreneur, company liable to corporate tax, other company.
std::vector<Tekening> KlantTypen()
{
    return {
        [](QPainter& p) { Persoon(p, kBlauw); },
        [](QPainter& p) {
            Persoon(p, QColor(120, 40, 150));
            // A tie: the shareholder who directs.
            p.setBrush(kGeel);
            p.drawPolygon(QPolygonF({QPointF(8, 8.5), QPointF(9.3, 11), QPointF(8, 15), QPointF(6.7, 11)}));
        },
        [](QPainter& p) {
            Persoon(p, kGroen, -1.5);
            // A briefcase: the entrepreneur.
            p.setPen(Pen(kBruin.darker(150), 1));
            p.setBrush(kBruin);
            p.drawRect(QRectF(9.5, 9.5, 6, 5));
        },
        [](QPainter& p) { Gebouw(p, kRood); },
        [](QPainter& p) { Gebouw(p, kGrijs); },
    };
}

void Vul(THlvImageList& lijst, const std::vector<Tekening>& tekeningen)
{
    for (const Tekening& t : tekeningen)
        lijst.Voeg(Teken(t));
}

} // namespace

TdmHlvImages::TdmHlvImages()
{
    Vul(imlWaarschuwingen, Waarschuwingen());
    Vul(imlButtonGlyphs, KnopGlyphs());
    Vul(imlKlantTypen, KlantTypen());
    // Assessment copy statuses: a numbered mark each.
    Vul(imlEkaStatussen, Letters("0123456789ABC", 13));
}

TdmHlvImages* dmHlvImages()
{
    static std::unique_ptr<TdmHlvImages> module;
    if (!module) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return nullptr;
        module = std::make_unique<TdmHlvImages>();
        // Pixmaps must go before the application does.
        QObject::connect(qApp, &QObject::destroyed, [] { module.reset(); });
    }
    return module.get();
}

} // namespace halvorin
