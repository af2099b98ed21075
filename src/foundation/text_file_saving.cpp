/*
 * Writes a text to disk with uniform line ends, through a QSaveFile that replaces the target only
 * on commit. The bytes are written in the encoding they come in.
 */
#include "foundation/text_file_saving.h"

#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace halvorin {

namespace {

// A last line without a line end gets one, but no extra empty line is added: "a\n\nb" becomes
// "a\r\n\r\nb\r\n", and an empty text stays empty.
std::string AlsTekstBestand(const std::string& tekst)
{
    std::string uit;
    uit.reserve(tekst.size() + tekst.size() / 16 + 2);
    std::size_t i = 0;
    bool regelOpen = false;
    while (i < tekst.size()) {
        const char c = tekst[i];
        if (c == '\r' || c == '\n') {
            uit += "\r\n";
            regelOpen = false;
            // CR followed by LF is one line end; LF followed by CR counts as two.
            if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n')
                ++i;
        } else {
            uit += c;
            regelOpen = true;
        }
        ++i;
    }
    if (regelOpen)
        uit += "\r\n";
    return uit;
}

} // namespace

bool SaveStringToFile(const std::string& tekst, const std::string& bestandsNaam)
{
    QSaveFile bestand(QString::fromStdString(TekstNaarPad(bestandsNaam).string()));
    const std::string inhoud = AlsTekstBestand(tekst);
    bool gelukt = bestand.open(QIODevice::WriteOnly);
    if (gelukt)
        gelukt = bestand.write(inhoud.data(), static_cast<qint64>(inhoud.size()))
                 == static_cast<qint64>(inhoud.size());
    // Commit comes only after a complete write; otherwise the temporary file is discarded and the
    // target stays untouched.
    if (gelukt)
        gelukt = bestand.commit();
    else
        bestand.cancelWriting();
    if (!gelukt) {
        MessageDialog("StrTypes.SaveStringToFile()\r\n" + Utf8ToCp1252(bestand.errorString().toStdString()),
                      mtError, mbOKAlleen, 0);
        return false;
    }
    return true;
}

} // namespace halvorin
