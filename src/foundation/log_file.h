#pragma once

// TLogFile: a small append-only text log. It never lets its own I/O failures escape while writing: the first
// failure (opening, writing or closing) disables the object and it writes nothing more. The error routine and
// the data module write their logs through it.

#include <cstdio>
#include <string>

namespace halvorin {

// The log line form of a text: split at line feeds; each line keeps only the characters from space to tilde
// (carriage returns, tabs and every byte above 126 are dropped) and is trimmed; empty lines are left out.
// An empty text gives one empty line.
std::string LogRegels(const std::string& tekst);

class TLogFile {
public:
    // Remembers the name and opens the file: emptied when overschrijven is set or the file does not exist,
    // else opened for appending. bestandsNaam is a system text. A private log (one that holds client data)
    // is readable and writable by its owner alone, also when it existed with a wider mode.
    TLogFile(const std::string& bestandsNaam, bool overschrijven, bool prive = false);
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Opens the file for appending when it is not open, then writes the text in its log line form.
    void Schrijf(const std::string& tekst);
    // Closes the file. A failure while closing (for instance data that could not be flushed) disables the
    // object like any other failure.
    void Sluiten();
    // Closes the file (unless the object is disabled) and shows it with ToonLogBestand.
    void SluitEnToon();

    const std::string& BestandsNaam() const { return bestandsNaam_; }
    bool IsOpen() const { return bestand_ != nullptr; }
    bool Uitgeschakeld() const { return uitgeschakeld_; }
    // The system's text of the failure that disabled the object; empty while it is enabled.
    const std::string& FoutTekst() const { return foutTekst_; }

private:
    void Open(bool overschrijven);
    void Schakeluit(int foutNummer);

    std::FILE* bestand_ = nullptr;
    std::string bestandsNaam_;
    bool prive_ = false;
    bool uitgeschakeld_ = false;
    std::string foutTekst_;
};

// Shows a log file: its lines in the results window with the file name as caption, or, when the file does
// not exist, the information "Logboekbestand (nog) niet aanwezig: " with the file name.
void ToonLogBestand(const std::string& bestandsNaam);

} // namespace halvorin
