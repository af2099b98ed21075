#pragma once

// What the web-service client needs from its surroundings, each behind a narrow interface: the program's
// settings, the offices with their web accounts, and the two dialogs. The screen layer and the main window
// install the real ones; tests install their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

// The program's settings as the main window reads them (central file first) and writes them, and the
// program's data folder (the log goes into its "log" subfolder).
struct TCorvaneOmgeving {
    std::function<std::string(const std::string& sectie, const std::string& sleutel, const std::string& standaard)>
        LeesIniString;
    std::function<void(const std::string& sectie, const std::string& sleutel, const std::string& waarde)>
        SchrijfIniString;
    std::function<std::string()> ProgrammaDataMap;
    // Shows the hourglass while the login waits for the server (true) and restores the cursor (false).
    std::function<void(bool)> WachtCursor;
};

// One office of the office list: its id and its text "BECONnr  Kantoornaam".
struct TKantoorRegel {
    std::int64_t ID = 0;
    std::string Tekst;
};

// The offices and their web accounts (column CorvaneTenant of HlvKantoren).
class TCorvaneKantoren {
public:
    virtual ~TCorvaneKantoren() = default;
    virtual std::vector<TKantoorRegel> Kantoren() = 0;
    virtual std::string CorvaneTenant(std::int64_t kantoorID) = 0;
    virtual void ZetCorvaneTenant(std::int64_t kantoorID, const std::string& tenant) = 0;
    // The office's line of the office list; empty for 0 or an unknown office.
    virtual std::string Omschrijving(std::int64_t kantoorID) = 0;
    // The office of the current user; 0 when none.
    virtual std::int64_t HuidigKantoorID() = 0;
    // Whether the current login is a database administrator (who alone may rebind an office's account).
    virtual bool IsDbBeheerder() = 0;
};

// The login form as the login dialog drives it. Toon shows it modally and answers true after OK (the form
// itself keeps OK from closing while a field is empty).
class TCorvaneLoginVenster {
public:
    virtual ~TCorvaneLoginVenster() = default;
    virtual void ZetStatus(const std::string& status) = 0;   // shown only when not empty
    virtual void SetKantoorID(std::int64_t id) = 0;
    virtual std::int64_t GetKantoorID() = 0;
    virtual void SetGebruikersnaam(const std::string& naam) = 0;
    virtual std::string GetGebruikersnaam() = 0;
    virtual std::string GetWachtwoord() = 0;
    virtual void ZetOnthouden(bool aan) = 0;
    virtual bool Onthouden() = 0;
    virtual bool Toon() = 0;
};

// The settings form. Toon shows it modally; OK runs controleer, which shows its own message and answers
// false to keep the form open; the result is true when the form closed with OK.
class TCorvaneServerVenster {
public:
    virtual ~TCorvaneServerVenster() = default;
    virtual void ZetURL(const std::string& url) = 0;
    virtual std::string URL() = 0;
    virtual void ZetDefaultURL(const std::string& url) = 0;
    virtual void ZetExport(bool aan) = 0;
    virtual bool Export() = 0;
    virtual bool Toon(const std::function<bool()>& controleer) = 0;
};

struct TCorvaneSchermen {
    std::function<std::unique_ptr<TCorvaneLoginVenster>(TCorvaneKantoren& kantoren)> MaakLoginVenster;
    std::function<std::unique_ptr<TCorvaneServerVenster>()> MaakServerVenster;
};

} // namespace halvorin
