/*
 * Collects the lines of a helpdesk mail and turns such a list into a mailto address. No state is
 * kept between calls: the opening lines come back as a new vector, while the ZVM and error-log
 * functions append to the caller's vector, so the order of the calls is the order of the lines.
 * The news filter text is built separately, from the product name.
 */
#include "forms/helpdesk_report.h"

#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/text_escaping.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace halvorin {

namespace {

const std::string kRegelEinde = "%0D%0A";

bool BestaatBestand(const std::string& bestand)
{
    std::error_code ec;
    // The error_code overload makes a failed lookup answer false instead of throwing.
    return std::filesystem::is_regular_file(TekstNaarPad(bestand), ec);
}

std::string KleineLetters(std::string tekst)
{
    for (char& c : tekst)
        c = static_cast<char>(KleineLetter(static_cast<unsigned char>(c)));
    return tekst;
}

// The text without the first occurrence of the word, in any case.
std::string ZonderWoord(const std::string& tekst, const std::string& woord)
{
    // The position found in the lowercased copy is used on the original text, which works because
    // lowercasing replaces byte for byte. "Mijn Solo" without "solo" finds position 5 and gives
    // "Mijn ", space included.
    const auto plaats = KleineLetters(tekst).find(KleineLetters(woord));
    if (plaats == std::string::npos)
        return tekst;
    return tekst.substr(0, plaats) + tekst.substr(plaats + woord.size());
}

} // namespace

std::vector<std::string> HelpdeskRapportRegels(const THelpdeskGegevens& g)
{
    std::vector<std::string> regels{
        "===========================================",
        "Om onze technische support desk zo goed mogelijk van dienst te kunnen zijn, verzoeken wij u onderstaande "
        "informatie mee te sturen:",
        "Applicatie: " + g.Naam + " versie " + g.Versie,
        "Windows versie: " + g.SysteemVersie,
        "Programma_naam: " + g.ProgrammaBestand,
        "Lokale instellingen: " + g.LokaleIni,
    };
    if (!g.NetwerkIni.empty())
        regels.push_back("Netwerkinstellingen: " + g.NetwerkIni);
    if (!g.Opslaggebied.empty())
        regels.push_back("Opslaggebied: " + g.Opslaggebied);
    return regels;
}

void VoegZvmRegelsToe(std::vector<std::string>& regels, const std::string& programmaMap,
                      const std::string& gegevensMap)
{
    try {
        if (!programmaMap.empty()) {
            std::error_code ec;
            // A path that is no folder skips the lines about ZVM.INI, yet the storage line below
            // is still added.
            if (std::filesystem::is_directory(TekstNaarPad(programmaMap), ec)) {
                const std::string ini = programmaMap + "ZVM.INI";
                if (BestaatBestand(ini)) {
                    TIniFile zvm(ini);
                    // A missing key reads as empty text and ends in the branch without a mode; a
                    // mode "X" makes the program name ZVMX.exe.
                    const std::string modus = zvm.ReadString("ZVM", "ZvmMode", "");
                    const std::string versie = NormaliseerModuleVersie(zvm.ReadString("ZVM", "Versie", "0.0"));
                    if (!modus.empty()) {
                        const std::string programma = programmaMap + "ZVM" + modus + ".exe";
                        if (BestaatBestand(programma))
                            regels.push_back("ZVM " + modus + " (" + versie + "): " + programma);
                        else
                            regels.push_back("ZVM " + modus + " (" + versie + ") - programmabestand niet gevonden");
                    } else {
                        regels.push_back("ZVM (" + versie + ") - ZVMmodus niet in ZVM.INI");
                    }
                } else {
                    regels.push_back("ZVM.INI niet gevonden in " + programmaMap);
                }
            }
            if (!gegevensMap.empty())
                regels.push_back("Opslaggebied gegevens ZVM: " + gegevensMap);
        }
    } catch (const std::exception& e) {
        regels.push_back(std::string("Fout bij ophalen gegevens ZVM: ") + e.what());
    }
}

void VoegErrorLogRegelsToe(std::vector<std::string>& regels, const std::string& logBestand)
{
    if (!BestaatBestand(logBestand))
        return;
    std::ifstream in(TekstNaarPad(logBestand), std::ios::binary);
    std::vector<std::string> log;
    std::string regel;
    while (std::getline(in, regel)) {
        if (!regel.empty() && regel.back() == '\r')
            regel.pop_back();
        log.push_back(regel);
    }
    regels.push_back("FOUTMELDINGEN");
    std::vector<std::string> groep;  // the entry being collected, last line first
    const auto sluit = [&] {
        if (groep.empty())
            return;
        regels.insert(regels.end(), groep.rbegin(), groep.rend());
        regels.emplace_back();
        groep.clear();
    };
    // Walking backwards puts the newest entry first, and sluit turns each group round again. The
    // lines a1, a2, blank, b1 become b1, blank, a1, a2, blank. Several blank lines in a row add
    // nothing, because an empty group is skipped.
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        if (Trim(*it).empty())
            sluit();
        else
            groep.push_back(*it);
    }
    // The oldest entry may have no blank line above it, so it is closed here.
    sluit();
}

std::string HelpdeskMailAdres(const std::string& adres, const std::string& onderwerp,
                              const std::vector<std::string>& regels)
{
    std::string url = "mailto:" + adres + "?Subject=" + onderwerp + "&Body=";
    for (int i = 0; i < 4; ++i)
        url += kRegelEinde;
    for (const std::string& regel : regels)
        url += UrlEncodeLeestekens(regel) + kRegelEinde;
    // A break that begins at index 2000 still counts, since cutting there leaves exactly 2000
    // characters. With breaks at 1950 and 1998 in a longer address, the search stops at 1998 and
    // that break goes too.
    if (url.size() > kMaxMailAdresLengte) {
        // From position 2001 (index 2000) backwards, the first place where a line break begins.
        for (std::size_t i = kMaxMailAdresLengte + 1; i-- > 0;) {
            if (url.compare(i, kRegelEinde.size(), kRegelEinde) == 0) {
                url.resize(i);
                break;
            }
        }
    }
    return url;
}

std::string RSSFilterTekst(const std::string& naam, const std::string& toepassing)
{
    std::string n = naam;
    // Each word is taken out once, from the result of the step before.
    for (const char* woord : {"Halvorin", "Corvane desktop", "Solo", "Database"})
        n = ZonderWoord(n, woord);
    return n + ";" + toepassing + ";ZVM;Zendmodule;QOB Programma";
}

} // namespace halvorin
