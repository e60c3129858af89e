#pragma once
// What the files of FormConsulta share among themselves (the frame, its declaration, its reads
// and its print): the pace of a list read in steps, the state of a list being read, and the boxes
// that follow the options.

#include "common/quadro/FormConsulta.h"
#include "common/quadro/GradeDeclarada.h"
#include "platform/Db.h"

#include <QElapsedTimer>

#include <climits>
#include <memory>
#include <optional>

namespace qor {

// The milliseconds each step of a list read in steps reads before the window answers again.
constexpr int kMsPorPasso = 40;
// The milliseconds between two showings of the rows later steps read (the grid drawn again):
// sooner while the view has room below its rows.
constexpr int kMsEntreMostras = 150;
// The computed rows asked for at a time: within a step (the clock looked at between parts),
// and when every row is wanted at once.
constexpr int kLinhasPorParte = 128;
constexpr int kLinhasPorParteInteira = 4096;

// The rows of a list going into a grid: a statement's rows or the parts of rows the screen
// computes. Read whole, or in steps: the first screenful at once, then steps of kMsPorPasso
// milliseconds between the window's events. A statement read in steps (`emFluxo`) gives its rows
// as the server sends them (BancoDados::consultaEmFluxo): the first screenful does not wait for
// the driver to read the last row.
struct FormConsulta::Leitura {
    Leitura(Contexto& c, Grade& g, const QString& sql, bool emFluxo, QVector<ColunaConsulta> k,
            std::function<void(const LinhaConsulta&)> porLinha, std::function<Registro(const LinhaConsulta&)> registroDe)
        : grade(g), colunas(std::move(k)),
          rs(std::make_unique<plat::Registros>(emFluxo ? c.bd().consultaEmFluxo(sql) : c.bd().consulta(sql))),
          leitura(std::make_unique<LeituraDeclarada>(c, g, colunas, *rs, std::move(porLinha), std::move(registroDe)))
    {
    }
    Leitura(Grade& g, QVector<ColunaConsulta> k, ParteLinhas p)
        : grade(g), colunas(std::move(k)), parte(std::move(p)), adicao(std::make_unique<AdicaoCalculadas>(g, colunas)),
          fim(!parte)
    {
    }
    Grade& grade;
    const QVector<ColunaConsulta> colunas; // as titled for the query
    std::unique_ptr<plat::Registros> rs;
    std::unique_ptr<LeituraDeclarada> leitura;
    ParteLinhas parte;
    std::unique_ptr<AdicaoCalculadas> adicao;
    bool fim = false;   // computed rows: the last part handed over
    int calculadas = 0; // computed rows handed over (also those past the grid's cap)
    // Started by a query ("&Consultar"): its buttons and actions wait for the last row.
    bool daConsulta = false;

    // Once the first screenful is shown, the rows of later steps are held back from the view
    // and shown every kMsEntreMostras: a long list is drawn a few times, not after every step.
    std::optional<RetencaoLinhas> retencao;
    QElapsedTimer desdeMostra;
    void retem()
    {
        retencao.emplace(grade);
        desdeMostra.start();
    }
    void mostraAVezes()
    {
        if (!retencao || grade.retidas() == 0)
            return;
        if (desdeMostra.elapsed() >= kMsEntreMostras || grade.vistaComEspaco()) {
            grade.mostraRetidas();
            desdeMostra.restart();
        }
    }

    bool calculada() const { return !leitura; }
    bool terminada() const { return leitura ? leitura->terminada() : fim; }
    int listadas() const { return leitura ? leitura->listadas() : calculadas; }

    // Up to `maximo` rows (stopping sooner once `ms` milliseconds went by, when given). Past the
    // grid's cap the capacity error goes up once the rest of the computed rows were handed
    // over (the screen's totals count them, as when every row comes at once).
    void le(int maximo, int ms)
    {
        if (leitura) {
            leitura->le(maximo, ms);
            return;
        }
        QElapsedTimer relogio;
        if (ms >= 0)
            relogio.start();
        const int porParte = ms < 0 && maximo == INT_MAX ? kLinhasPorParteInteira : kLinhasPorParte;
        QVector<LinhaCalculada> linhas;
        for (int lidas = 0; !fim && lidas < maximo;) {
            linhas.clear();
            fim = !parte(std::min(maximo - lidas, porParte), linhas);
            lidas += int(linhas.size());
            calculadas += int(linhas.size());
            try {
                adicao->adiciona(std::move(linhas));
            } catch (const plat::Erro& e) {
                if (e.numero() == plat::ErroCapacidade)
                    while (!fim) {
                        linhas.clear();
                        fim = !parte(kLinhasPorParteInteira, linhas);
                        calculadas += int(linhas.size());
                    }
                throw;
            }
            if (ms >= 0 && relogio.elapsed() >= ms)
                break;
        }
        if (fim)
            parte = nullptr;
    }
};

// The boxes that follow the options (FiltroConsulta::porOpcao) as the options stand now;
// `mudou`: after a click on an option, which empties them unless they keep their text.
void SegueOpcoes(FormConsulta& f, const DefinicaoConsulta& d, bool mudou);

} // namespace qor
