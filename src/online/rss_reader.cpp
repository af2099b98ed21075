#include "online/rss_reader.h"

#include "foundation/accents.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"

#include <pugixml.hpp>

#include <array>
#include <cctype>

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

long DeelNummer(std::string_view v, std::size_t& pos)
{
    long n = 0;
    while (pos < v.size() && v[pos] != '.') {
        if (std::isdigit(static_cast<unsigned char>(v[pos])) && n < 100000000)
            n = n * 10 + (v[pos] - '0');
        ++pos;
    }
    ++pos;
    return n;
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

int VergelijkVersies(std::string_view a, std::string_view b)
{
    std::size_t pa = 0, pb = 0;
    while (pa < a.size() || pb < b.size()) {
        const long x = pa < a.size() ? DeelNummer(a, pa) : 0;
        const long y = pb < b.size() ? DeelNummer(b, pb) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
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

TRSSReader::TRSSReader(const std::atomic<bool>& stopvlag, TOnGelezen onGelezen)
    : stopvlag_(stopvlag), onGelezen_(std::move(onGelezen))
{
}

int TRSSReader::LeesFeed(std::string_view xml)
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

void TRSSReader::Gelezen(std::string_view feed)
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

bool TRSSReader::IsNieuwsteVersie(std::string_view versie) const
{
    return NieuwsteVersie.empty() || VergelijkVersies(NieuwsteVersie, versie) <= 0;
}

} // namespace halvorin
