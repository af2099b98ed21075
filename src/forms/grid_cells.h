#pragma once

// The cells of a column grid: a store of text and object per cell, made on demand per row, and
// TKolomGridStrings, the view of one row or one column of a grid's cells as a list of lines.

#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class TGridCellen {
public:
    // An empty text and no object for a cell never written.
    const std::string& Tekst(int kolom, int rij) const;
    void* Object(int kolom, int rij) const;
    void ZetTekst(int kolom, int rij, const std::string& tekst);
    void ZetObject(int kolom, int rij, void* object);
    // Every cell emptied.
    void Wis() { rijen_.clear(); }

private:
    struct TCel {
        std::string tekst;
        void* object = nullptr;
    };
    TCel* Cel(int kolom, int rij, bool maak);
    const TCel* Cel(int kolom, int rij) const;

    std::vector<std::unique_ptr<std::vector<TCel>>> rijen_;
};

// What a row or column view asks of its grid.
class TGridCelBron {
public:
    virtual ~TGridCelBron() = default;
    virtual int KolomCount() const = 0;
    // All rows, the fixed ones included.
    virtual int RijCount() const = 0;
    virtual std::string GetCells(int kolom, int rij) const = 0;
    virtual void SetCells(int kolom, int rij, const std::string& tekst) = 0;
    virtual void* GetObjects(int kolom, int rij) const = 0;
    virtual void SetObjects(int kolom, int rij, void* object) = 0;
    // While on, cell changes repaint nothing; one full repaint follows when it goes off.
    virtual void ZetUpdateState(bool aan) = 0;
};

// A positive index k stands for row k-1 (one line per column), a negative index -k for column k-1 (one line
// per row, fixed rows included).
class TKolomGridStrings {
public:
    TKolomGridStrings(TGridCelBron& grid, int index) : grid_(grid), index_(index) {}

    int Count() const;
    std::string Get(int i) const;
    void Put(int i, const std::string& tekst);
    void* GetObject(int i) const;
    void PutObject(int i, void* object);
    void SetUpdateState(bool aan) { grid_.ZetUpdateState(aan); }
    // Writes into the first empty cell of the line (an empty text as one blank); -1 when all are filled.
    int Add(const std::string& tekst);
    // Empties every cell of the line, text and object.
    void Clear();
    // Lines of a grid cannot be inserted or deleted: EInvalidGridOperation.
    [[noreturn]] void Insert(int i, const std::string& tekst);
    [[noreturn]] void Delete(int i);
    // Copies, inside one update, as many lines as both have (text and object).
    void Assign(const TKolomGridStrings& bron);
    // A plain list of texts: as many lines as both have, without objects.
    void Assign(const std::vector<std::string>& bron);

private:
    void Cel(int i, int& kolom, int& rij) const;

    TGridCelBron& grid_;
    int index_;
};

} // namespace halvorin
