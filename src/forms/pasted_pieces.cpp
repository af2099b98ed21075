#include "forms/pasted_pieces.h"

#include "forms/text_input_guard.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QStringView>

#include <algorithm>

namespace halvorin {

namespace {

// Such a character that ends a line of a block rather than a cell.
bool IsRegelScheiding(QChar c)
{
    const char16_t u = c.unicode();
    return u == '\r' || u == '\n' || u == 0x0B || u == 0x0C || (u >= 0x1C && u <= 0x1E) || u == 0x85
           || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
}

// The pieces past the first that a note names at most (it names five and counts the rest).
constexpr std::size_t kGenoemdeStukken = 8;

} // namespace

bool IsStukScheiding(QChar c)
{
    return IsStuurteken(c.unicode()) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString BlokVoorGrid(const QString& tekst, int kolommen, qsizetype regels, qsizetype* overigeRegels)
{
    QString uit;
    const qsizetype n = tekst.size();
    qsizetype regel = 0;
    int stuk = 0;
    qsizetype i = 0;
    for (; i < n && regel < regels; ++i) {
        const QChar c = tekst.at(i);
        if (IsRegelScheiding(c)) {
            // CR LF is one line end, kept as it came; any other line end becomes LF.
            if (c == QLatin1Char('\r') && i + 1 < n && tekst.at(i + 1) == QLatin1Char('\n')) {
                uit += QLatin1String("\r\n");
                ++i;
            } else {
                uit += c == QLatin1Char('\r') ? c : QChar(QLatin1Char('\n'));
            }
            ++regel;
            stuk = 0;
        } else if (c == QLatin1Char('\t')) {
            if (++stuk < kolommen)
                uit += c;
        } else if (stuk < kolommen) {
            uit += c;
        }
    }
    if (overigeRegels) {
        // The lines past the read ones that hold anything, counted in the same pass.
        *overigeRegels = 0;
        bool inhoud = false;
        for (; i < n; ++i) {
            const QChar c = tekst.at(i);
            if (IsRegelScheiding(c)) {
                if (c == QLatin1Char('\r') && i + 1 < n && tekst.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                *overigeRegels += inhoud ? 1 : 0;
                inhoud = false;
            } else if (!inhoud && c != QLatin1Char(' ') && c != QLatin1Char('\t')) {
                inhoud = true;
            }
        }
        *overigeRegels += inhoud ? 1 : 0;
    }
    return uit;
}

QString EersteStuk(const QString& tekst, std::vector<std::string>& overige, std::size_t& aantal)
{
    const auto blanco = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0xA0); };
    const qsizetype n = tekst.size();
    qsizetype i = 0;
    while (i < n && !IsStukScheiding(tekst.at(i)))
        ++i;
    QStringView eerste = QStringView(tekst).left(i).trimmed();
    if (eerste.size() > kLangsteStuk)
        eerste = eerste.left(kLangsteStuk);
    aantal = 0;
    while (i < n) {
        ++i;   // past the cut
        const qsizetype begin = i;
        bool inhoud = false;
        while (i < n && !IsStukScheiding(tekst.at(i))) {
            inhoud = inhoud || !blanco(tekst.at(i));
            ++i;
        }
        if (!inhoud)
            continue;
        ++aantal;
        if (overige.size() < kGenoemdeStukken)
            overige.push_back(
                Trim(VanQString(QStringView(tekst).mid(begin, std::min(i - begin, kLangsteStuk)).toString())));
    }
    return eerste.toString();
}

} // namespace halvorin
