// The plain report engine: print settings remembered, no settings dialog, PDF writer present, and a line
// report printed to a PDF file.

#include "forms/report_engine.h"
#include "foundation/ui/plain_printing.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

TEST(RapportMotor, FieldsAlignAndAmountsGetThousandsSeparators)
{
    EXPECT_EQ("abc  ", LinksUitlijnen("abc", 5));
    // A longer text is cut to the field width, so the columns behind it never shift.
    EXPECT_EQ("abcde", LinksUitlijnen("abcdefg", 5));
    EXPECT_EQ("  abc", RechtsUitlijnen("abc", 5));
    // An amount field is 11 wide: "1.234.567" takes nine places and gets two spaces in front.
    EXPECT_EQ("  1.234.567", BedragVeld(1234567));
    EXPECT_EQ("    -12.345", BedragVeld(-12345));
    EXPECT_EQ("          0", BedragVeld(0));
    // RapportMotor() gives the shared engine, so the switch must be reset below or later tests
    // would see blanks for zero. A suppressed zero still fills all 11 places.
    RapportMotor().NulOnderdrukking = true;
    EXPECT_EQ(std::string(11, ' '), BedragVeld(0));
    RapportMotor().NulOnderdrukking = false;
}

TEST(RapportMotor, PlainEngineRemembersSettingsAndHasNoDialog)
{
    TRapportMotor& motor = RapportMotor();
    motor.WinPrinterLees("/tmp/instellingen/", "Kelvra2022.prs");
    EXPECT_EQ("/tmp/instellingen/", motor.InstellingenMap());
    EXPECT_EQ("Kelvra2022.prs", motor.InstellingenNaam());
    EXPECT_FALSE(motor.Afdrukinstellingen());
    EXPECT_TRUE(motor.PdfPrinterGeinstalleerd());
}

TEST(RapportMotor, LineReportPrintsToPdfWithAmountsRightAligned)
{
    QTemporaryDir map;
    const QString pdf = map.filePath(QStringLiteral("rapport.pdf"));
    TRapportMotor motor;
    // Takes the place of the real printing and receives the report's lines together. It holds pdf
    // by reference, so that string has to exist until SluitOutput is done.
    motor.Afdrukken = [&pdf](const std::vector<std::string>& regels) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return PrintStrings(regels, printer);
    };
    // The engine is a local, so the previous one is installed again before it disappears.
    TRapportMotor* vorige = InstalleerRapportMotor(&motor);
    OpenOutput();
    SchrijfRegel("Overzicht vennootschapsbelasting 2021");
    SchrijfRegel("");
    SchrijfTekstVierBedragen("Omzet", 21, {1234567, 12, 0, -5000});
    SchrijfTekstVierBedragen("Kosten", 21, {12, 1234567, 100, 0});
    // The text field is 21 wide, so the first amount covers columns 22 to 32 and the second, after
    // one space, starts at 34.
    SchrijfSommatieStreep({22, 34, 0, 0});
    SchrijfTekstBedrag("Totaal", 20, 1234579);
    SluitOutput();
    InstalleerRapportMotor(vorige);

    QProcess tekst;
    // "-layout" keeps the columns of the page as spaces and the last "-" sends the text to
    // standard output. If pdftotext cannot be started, the wait fails and the test stops there.
    tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(tekst.waitForFinished(20000));
    const QStringList regels = QString::fromUtf8(tekst.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Compares without the leading spaces but returns the line with them, since the positions are
    // measured below. No match gives an empty string.
    auto regelMet = [&regels](const QString& begin) {
        for (const QString& r : regels)
            if (r.trimmed().startsWith(begin))
                return r;
        return QString();
    };
    const QString omzet = regelMet(QStringLiteral("Omzet"));
    const QString kosten = regelMet(QStringLiteral("Kosten"));
    const QString streep = regelMet(QStringLiteral("+----------"));
    ASSERT_FALSE(omzet.isEmpty());
    ASSERT_FALSE(kosten.isEmpty());
    ASSERT_FALSE(streep.isEmpty());
    EXPECT_TRUE(regelMet(QStringLiteral("Overzicht vennootschapsbelasting 2021")).size() > 0);
    // Right-aligned: the end of 1.234.567 in the first column lines up with the end of 12 below it.
    const int eindOmzet = omzet.indexOf(QStringLiteral("1.234.567")) + 9;
    // The space in "12 " finds the end of the first amount; adding 2 gives the position just
    // behind it, as the 9 does for "1.234.567".
    const int eindKosten = kosten.indexOf(QStringLiteral("12 ")) + 2;
    EXPECT_EQ(eindOmzet, eindKosten) << omzet.toStdString() << "\n" << kosten.toStdString();
    EXPECT_TRUE(omzet.contains(QStringLiteral("-5.000")));
    // The rule starts where the amount field starts and is as wide.
    EXPECT_EQ(eindOmzet - 11, streep.indexOf(QLatin1Char('+')));
    // The total of the first column, 1234567 + 12, must be the last thing on its line.
    EXPECT_TRUE(regelMet(QStringLiteral("Totaal")).endsWith(QStringLiteral("1.234.579")));
}

} // namespace
} // namespace halvorin::test
