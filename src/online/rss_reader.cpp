#include "online/rss_reader.h"

#include "foundation/accents.h"
#include "foundation/error_routine.h"
#include "foundation/later_calls.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "foundation/version_texts.h"
#include "platform/folders/special_folders.h"

#include <pugixml.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <array>
#include <cctype>
#include <stdexcept>

namespace halvorin {

namespace {

std::string Klein(std::string_view t)
{
    std::string uit(t);
    for (char& c : uit)
        c = static_cast<char>(KleineLetter(static_cast<unsigned char>(c)));
    return uit;
}

// Characters from..from+count of a text, cut at its end.
std::string Deel(std::string_view t, std::size_t van, std::size_t aantal)
{
    return van < t.size() ? std::string(t.substr(van, aantal)) : std::string();
}

// The first child element whose name, in lower case, is the given one.
pugi::xml_node KindElement(pugi::xml_node n, std::string_view naam)
{
    for (pugi::xml_node k : n.children())
        if (k.type() == pugi::node_element && Klein(k.name()) == naam)
            return k;
    return {};
}

// Walks a "/"-separated path of child elements, without regard to case.
pugi::xml_node ZoekXmlNode(pugi::xml_node start, std::string_view pad)
{
    pugi::xml_node n = start;
    const std::string p = Klein(Trim(pad));
    std::size_t pos = 0;
    while (n && pos <= p.size()) {
        const auto eind = std::min(p.find('/', pos), p.size());
        n = KindElement(n, std::string_view(p).substr(pos, eind - pos));
        pos = eind + 1;
    }
    return n;
}

// All text below an element, as a DOM's text gives it, in Windows-1252.
std::string Tekst(pugi::xml_node n)
{
    std::string uit;
    for (pugi::xml_node d = n.first_child(); d; ) {
        if (d.type() == pugi::node_pcdata || d.type() == pugi::node_cdata)
            uit += d.value();
        if (d.first_child()) {
            d = d.first_child();
            continue;
        }
        while (d && d != n && !d.next_sibling())
            d = d.parent();
        if (!d || d == n)
            break;
        d = d.next_sibling();
    }
    return Utf8ToCp1252(uit);
}

} // namespace

std::string RSSDatum(std::string_view tekst)
{
    static constexpr std::array<const char*, 13> kMaanden = {
        "januari", "februari", "maart", "april", "mei", "juni", "juli",
        "augustus", "september", "oktober", "november", "december", "januari"};
    if (tekst.size() <= 10) {
        const std::string mm = Deel(tekst, 3, 2);
        std::string maand;
        if (mm.size() == 2 && std::isdigit(static_cast<unsigned char>(mm[0])) &&
            std::isdigit(static_cast<unsigned char>(mm[1]))) {
            const int nr = std::stoi(mm);
            if (nr >= 1 && nr <= 13)
                maand = std::string(kMaanden[static_cast<std::size_t>(nr - 1)]).substr(0, 3);
        }
        return Deel(tekst, 0, 2) + " " + maand + " " + Deel(tekst, 6, 4);
    }
    static constexpr std::array<std::pair<const char*, const char*>, 7> kDagen = {
        {{"Sun", "Zo"}, {"Mon", "Ma"}, {"Tue", "Di"}, {"Wed", "Wo"}, {"Thu", "Do"}, {"Fri", "Vr"}, {"Sat", "Za"}}};
    std::string dag = Deel(tekst, 0, 3);
    for (const auto& [en, nl] : kDagen)
        if (dag == en)
            dag = nl;
    std::string datum = Deel(tekst, 5, 11);
    const std::string maand = Deel(datum, 3, 3);
    const char* nl = maand == "Mar" ? "Maa" : maand == "May" ? "Mei" : maand == "Oct" ? "Okt" : nullptr;
    if (nl)
        datum.replace(3, 3, nl);
    return dag + " " + datum + " " + Deel(tekst, 17, 5);
}

bool RssFilterToont(std::string_view filter, std::string_view titel, const std::string* trefwoordcode)
{
    if (filter.empty() || filter == "Alles")
        return true;
    std::size_t pos = 0;
    while (pos < filter.size()) {
        const auto eind = std::min(filter.find(';', pos), filter.size());
        const std::string_view woord = filter.substr(pos, eind - pos);
        pos = eind + 1;
        if (woord.empty())
            continue;
        if (BevatGenormaliseerd(woord, titel) || (trefwoordcode && BevatGenormaliseerd(woord, *trefwoordcode)))
            return true;
    }
    return false;
}

// Shows a report of the download thread on the GUI thread; no window is touched from the thread itself.
void MeldOpGuiThread(std::function<void()> melding)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        Straks(app, std::move(melding));
}

std::filesystem::path RssDownloadProgramma()
{
    return ProgramFolder() / "QtuRssReader";
}

std::string RssFoutMelding(const std::string& reden)
{
    return "De nieuwsberichten konden niet worden opgehaald: " + reden +
           ".\r\nProbeer het later opnieuw; blijft dit zo, controleer dan de internetverbinding van deze "
           "computer en het adres van de nieuwsdienst in de instellingen.";
}

bool IsRssFeed(std::string_view xml)
{
    pugi::xml_document doc;
    return doc.load_buffer(xml.data(), xml.size()) && ZoekXmlNode(doc, "rss/channel");
}

std::string DownloadRss(const std::filesystem::path& programma, const std::string& url,
                        const std::atomic<bool>& stopvlag, const std::atomic<bool>* annuleer)
{
    QProcess p;
    p.setProgram(QString::fromStdString(programma.string()));
    p.setArguments({QString::fromStdString(url)});
    p.setWorkingDirectory(QString::fromStdString(TempFolder().string()));
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(10000))
        throw std::runtime_error(Utf8ToCp1252(p.errorString().toStdString()));
    // The download program gives up by itself after its own time limit; a program that hangs beyond that
    // is stopped and the download counts as failed.
    QElapsedTimer klok;
    klok.start();
    bool teLaat = false;
    while (!p.waitForFinished(100)) {
        teLaat = klok.elapsed() > kRssDownloadLimiet;
        const bool gestopt = stopvlag || (annuleer && *annuleer);
        if (gestopt || teLaat || p.state() == QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
            if (gestopt)
                return {};
            break;
        }
    }
    if (teLaat)
        throw std::runtime_error("het ophalen duurde te lang en is afgebroken");
    const QByteArray uit = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::string fout = Utf8ToCp1252(Trim(p.readAllStandardError().toStdString()));
        // The program's error line starts with its own name, which means nothing to the user.
        const std::string naam = programma.filename().string() + ": ";
        if (fout.rfind(naam, 0) == 0)
            fout.erase(0, naam.size());
        if (fout.empty())
            fout = "het downloadprogramma is mislukt";
        throw std::runtime_error(fout);
    }
    return std::string(uit.constData(), static_cast<std::size_t>(uit.size()));
}

TRSSFeedLezer::TRSSFeedLezer(const std::atomic<bool>& stopvlag, TOnGelezen onGelezen, std::string feedUrl)
    : stopvlag_(stopvlag), onGelezen_(std::move(onGelezen)), feedUrl_(std::move(feedUrl))
{
}

TRSSFeedLezer::~TRSSFeedLezer()
{
    if (thread_.joinable())
        thread_.join();
}

int TRSSFeedLezer::Start(unsigned char soort, bool automatisch, const std::string& updateTrefwoord,
                         const std::string& filter, const std::string& laatsteTitel)
{
    if (stopvlag_ || bezig_)
        return 0;
    if (thread_.joinable())
        thread_.join();
    Soort = soort;
    Automatisch = automatisch;
    LaatsteTitel = laatsteTitel;
    Filter = filter;
    UpdateTrefwoord = Klein(Trim(updateTrefwoord));
    annuleer_ = false;
    const std::filesystem::path programma = RssDownloadProgramma();
    std::error_code fout;
    if (!std::filesystem::is_regular_file(programma, fout)) {
        if (!Automatisch)
            MessageDialog("QtuRssReader (" + programma.string() + ") niet gevonden \r\ntbv de RSS van " + feedUrl_,
                          mtInformation, mbOKAlleen, 0);
        return 0;
    }
    bezig_ = true;
    thread_ = std::thread([this] { Download(); });
    return 1;
}

void TRSSFeedLezer::Download()
{
    try {
        if (!stopvlag_) {
            const std::filesystem::path programma = RssDownloadProgramma();
            if (!std::filesystem::is_regular_file(programma)) {
                const std::string m = "DownloadRSS() \r\nQtuRssReader (" + programma.string() +
                                      ") niet gevonden \r\ntbv de RSS van " + feedUrl_;
                MeldOpGuiThread([m] { MessageDialog(m, mtInformation, mbOKAlleen, 0); });
            } else {
                // A failed download is said on request; an automatic run stays silent. Either way the main
                // window hears that nothing came.
                std::string feed;
                bool opgehaald = false;
                try {
                    feed = DownloadRss(programma, feedUrl_, stopvlag_, &annuleer_);
                    opgehaald = true;
                } catch (const std::runtime_error& e) {
                    if (!stopvlag_ && !annuleer_ && !Automatisch) {
                        const std::string m = RssFoutMelding(e.what());
                        MeldOpGuiThread([m] { FoutMelding(m); });
                    }
                    feed.clear();
                }
                // A server that answered with something else than a news feed (a web page, an empty answer) is
                // said on request too: otherwise the user sees nothing at all.
                if (opgehaald && !stopvlag_ && !annuleer_ && !Automatisch && !IsRssFeed(feed))
                    MeldOpGuiThread([] { FoutMelding(kRssGeenFeed); });
                if (!stopvlag_)
                    Gelezen(feed);
            }
        }
    } catch (const std::exception& e) {
        if (!stopvlag_) {
            const std::string m = std::string("Fout bij ophalen RSS: ") + e.what();
            MeldOpGuiThread([m] { FoutMelding(m); });
        }
    }
    bezig_ = false;
}

int TRSSFeedLezer::LeesFeed(std::string_view xml)
{
    Berichten.clear();
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()))
        return 0;
    const pugi::xml_node kanaal = ZoekXmlNode(doc, "rss/channel");
    if (!kanaal)
        return 0;
    for (pugi::xml_node item : kanaal.children()) {
        if (stopvlag_)
            return 0;
        if (item.type() != pugi::node_element || Klein(item.name()) != "item")
            continue;
        const pugi::xml_node titel = ZoekXmlNode(item, "title");
        const pugi::xml_node link = ZoekXmlNode(item, "link");
        if (!titel || !link)
            return 0;  // an item without title or link ends the feed; what was read stays
        const pugi::xml_node code = ZoekXmlNode(item, "trefwoordcode");
        const pugi::xml_node datum = ZoekXmlNode(item, "pubdate");
        TRSSData d;
        d.Titel = Tekst(titel);
        d.Link = Tekst(link);
        const std::string codeTekst = code ? Tekst(code) : std::string();
        d.Tonen = RssFilterToont(Filter, d.Titel, code ? &codeTekst : nullptr);
        if (!UpdateTrefwoord.empty()) {
            const std::string t = Klein(Trim(d.Titel));
            const auto p = t.find(UpdateTrefwoord);
            // "update <version> <keyword>": the keyword after the eleventh character (1-based)
            if (p != std::string::npos && p + 1 > 11 && t.rfind("update ", 0) == 0) {
                std::string versie;
                for (char c : Deel(t, 7, p + 1 - 9))
                    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
                        versie += c;
                NieuwsteVersie = versie;
            }
        }
        d.Datum = datum ? RSSDatum(Tekst(datum)) : std::string();
        Berichten.push_back(std::move(d));
    }
    return 1;
}

void TRSSFeedLezer::Gelezen(std::string_view feed)
{
    if (stopvlag_)
        return;
    int code = kRssNiets;
    try {
        LeesFeed(feed);
        if (!Berichten.empty()) {
            code = Automatisch ? kRssNieuweTitel : kRssOpVerzoek;
            for (const TRSSData& d : Berichten) {
                if (!d.Tonen)
                    continue;
                if (code == kRssNieuweTitel) {
                    if (d.Titel == LaatsteTitel)
                        code = kRssNiets;
                    LaatsteTitel = d.Titel;
                }
                break;
            }
        }
    } catch (const std::exception&) {
        code = kRssNiets;
    }
    if (!stopvlag_ && onGelezen_)
        onGelezen_(LaatsteTitel, code);
}

bool TRSSFeedLezer::IsNieuwsteVersie(std::string_view versie) const
{
    return NieuwsteVersie.empty() || VergelijkVersies(NieuwsteVersie, versie) <= 0;
}

} // namespace halvorin
