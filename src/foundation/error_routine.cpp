#include "foundation/error_routine.h"
#include "foundation/service_slots.h"

#include "foundation/log_file.h"
#include "foundation/open_transactions.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "platform/folders/special_folders.h"

#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>

namespace halvorin {

namespace {

HLV_INGANG(FoutmeldingenTabel*, FoutTabel, nullptr);

HLV_INGANG(std::function<std::string()>, VersieBron);

std::tm LokaleTijd(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// Days from 1 January 1970 for a date of the proleptic Gregorian calendar.
long DagenSinds1970(int jaar, unsigned maand, unsigned dag)
{
    jaar -= maand <= 2;
    const long era = (jaar >= 0 ? jaar : jaar - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(jaar - era * 400);
    const unsigned doy = (153 * (maand + (maand > 2 ? -3 : 9)) + 2) / 5 + dag - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// The local date and time as a date-time value: days since 30 December 1899 with the time as fraction.
double DatumTijdWaarde(const std::tm& tm)
{
    constexpr long kDagen1899Tot1970 = 25569;
    const long dagen = DagenSinds1970(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                      static_cast<unsigned>(tm.tm_mday)) + kDagen1899Tot1970;
    const double seconden = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
    return static_cast<double>(dagen) + seconden / 86400.0;
}

std::string UitQString(const QString& tekst)
{
    return Utf8ToCp1252(tekst.toStdString());
}

} // namespace

FoutmeldingenTabel* InstalleerFoutmeldingenTabel(FoutmeldingenTabel* tabel)
{
    FoutmeldingenTabel* vorige = FoutTabel();
    FoutTabel() = tabel;
    return vorige;
}

std::string GetProgrammaNaam()
{
    return PadNaarTekst(ProgramFile().stem());
}

std::string GetLogBestandsNaam()
{
    return GetInstellingenMap() + GetProgrammaNaam() + ".log";
}

std::string ProgrammaVersieTekst()
{
    if (VersieBron())
        return VersieBron()();
    return UitQString(QCoreApplication::applicationVersion());
}

void ZetProgrammaVersieBron(std::function<std::string()> bron)
{
    VersieBron() = std::move(bron);
}

std::string MaakLogKop()
{
    const std::tm tm = LokaleTijd(std::time(nullptr));
    char tijd[80];
    std::snprintf(tijd, sizeof tijd, "%02d-%02d-%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return std::string(tijd) + " " + GetProgrammaNaam() + " " + ProgrammaVersieTekst();
}

namespace {

// Records the message in the database's error table while the database is connected, with the time the error
// happened (`tijd`, also when the row is written later); the table reports its own failures, which never keep
// the message from the user.
void NeemOpInFoutTabel(const std::string& programma, const std::string& melding, double tijd)
{
    FoutmeldingenTabel* tabel = FoutTabel();
    bool verbonden = false;
    try {
        verbonden = tabel && tabel->IsVerbonden();
    } catch (...) {
        verbonden = false;
    }
    if (!verbonden)
        return;
    try {
        tabel->InsertFoutmelding(programma, ProgrammaVersieTekst(), tijd, melding);
    } catch (...) {
    }
}

} // namespace

int ErrorMessage(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext,
                 bool alleenLoggen)
{
    std::string fout;
    try {
        const std::string programma = GetProgrammaNaam();
        const double tijd = DatumTijdWaarde(LokaleTijd(std::time(nullptr)));
        {
            TLogFile log(GetLogBestandsNaam(), false);
            log.Schrijf(MaakLogKop());
            log.Schrijf(melding);
            log.Schrijf("");
            log.Sluiten();
            if (log.Uitgeschakeld())
                fout = log.FoutTekst();
        }
        if (fout.empty()) {
            // Inside a transaction the error table is written and the message shown once it has ended: the
            // record is not undone with the caller's work, a failing write cannot spoil the caller's transaction,
            // and nothing is said while it holds its locks.
            if (OpenTransacties() > 0 && (alleenLoggen || MeldingWacht(knoppen))) {
                NaTransacties([programma, melding, tijd, soort, knoppen, helpContext, alleenLoggen] {
                    NeemOpInFoutTabel(programma, melding, tijd);
                    if (!alleenLoggen)
                        MessageDialog(melding, soort, knoppen, helpContext);
                });
                return mrOk;
            }
            NeemOpInFoutTabel(programma, melding, tijd);
        }
    } catch (const std::exception& e) {
        fout = e.what();
        if (fout.empty())
            fout = "onbekende fout";
    }

    if (!fout.empty()) {
        MessageDialog("voZad32 - ErrorMessage()\r\n" + melding + "\r\nFout bij schrijven Logbestand\r\n" + fout,
                      mtError, mbOKAlleen, helpContext);
        return mrOk;
    }
    if (alleenLoggen)
        return mrOk;
    return MessageDialog(melding, soort, knoppen, helpContext);
}

int FoutMelding(const std::string& melding, bool alleenLoggen)
{
    return ErrorMessage(melding, mtError, mbOKAlleen, 0, alleenLoggen);
}

void DebugMeldingMap(const std::string&) {}

} // namespace halvorin
