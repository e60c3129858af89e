#pragma once
// An open table of places (indices into the caller's own list of keys) found by a 64-bit hash of
// the key, probed linearly: the table holds only hashes and places, and the caller compares a
// key only where its hash is. Kept at most half full.

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace qor {

class TabelaLugares {
public:
    // The place of hash `h` that `igual(lugar)` accepts; -1 when there is none, `livre` then
    // the slot insere takes.
    template <typename Igual>
    int procura(quint64 h, Igual&& igual, size_t& livre) const
    {
        const size_t mascara = entradas_.size() - 1;
        for (size_t i = size_t(h) & mascara;; i = (i + 1) & mascara) {
            const Entrada& e = entradas_[i];
            if (e.lugar < 0) {
                livre = i;
                return -1;
            }
            if (e.hash == h && igual(e.lugar))
                return e.lugar;
        }
    }
    // A new place in the slot procura gave for its hash.
    void insere(size_t livre, quint64 h, int lugar)
    {
        entradas_[livre] = {h, lugar};
        if (++usadas_ * 2 > entradas_.size())
            cresce();
    }

private:
    struct Entrada {
        quint64 hash = 0;
        int lugar = -1;
    };
    void cresce()
    {
        std::vector<Entrada> antes(entradas_.size() * 2);
        antes.swap(entradas_);
        const size_t mascara = entradas_.size() - 1;
        for (const Entrada& e : antes) {
            if (e.lugar < 0)
                continue;
            size_t i = size_t(e.hash) & mascara;
            while (entradas_[i].lugar >= 0)
                i = (i + 1) & mascara;
            entradas_[i] = e;
        }
    }

    std::vector<Entrada> entradas_ = std::vector<Entrada>(256);
    size_t usadas_ = 0;
};

} // namespace qor
