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
    // The rows of `partes` one statement after another, as one list (see
    // DefinicaoConsulta::sqlEmPartes): each statement runs once the one before gave its last row.
    Leitura(Contexto& c, Grade& g, QStringList partes, bool emFluxo, QVector<ColunaConsulta> k,
            std::function<void(const LinhaConsulta&)> porLinha, std::function<Registro(const LinhaConsulta&)> registroDe,
            LinhasSeguintes sob = {})
        : grade(g), colunas(std::move(k)), ctx(&c), fluxo(emFluxo), seguintes(std::move(partes)),
          cadaLinha(std::move(porLinha)), registroDaLinha(std::move(registroDe)), sobLinhas(std::move(sob))
    {
        abreParte();
    }
    Leitura(Grade& g, QVector<ColunaConsulta> k, ParteLinhas p)
        : grade(g), colunas(std::move(k)), parte(std::move(p)), adicao(std::make_unique<AdicaoCalculadas>(g, colunas)),
          fim(!parte)
    {
    }
    Grade& grade;
    const QVector<ColunaConsulta> colunas; // as titled for the query
    Contexto* ctx = nullptr;
    bool fluxo = false;
    QStringList seguintes; // statements whose rows follow those of `rs`
    const std::function<void(const LinhaConsulta&)> cadaLinha;
    const std::function<Registro(const LinhaConsulta&)> registroDaLinha;
    const LinhasSeguintes sobLinhas; // the rows of a second statement under the rows read
    int deAntes = 0; // rows listed by the statements before `rs`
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

    // The next statement read into the grid (the last one's reading connection left first).
    void abreParte()
    {
        if (leitura)
            deAntes += leitura->listadas();
        leitura.reset();
        rs.reset();
        const QString sql = seguintes.takeFirst();
        rs = std::make_unique<plat::Registros>(fluxo ? ctx->bd().consultaEmFluxo(sql) : ctx->bd().consulta(sql));
        leitura = std::make_unique<LeituraDeclarada>(*ctx, grade, colunas, *rs, cadaLinha, registroDaLinha, sobLinhas);
    }

    bool calculada() const { return !leitura; }
    bool terminada() const { return leitura ? leitura->terminada() && seguintes.isEmpty() : fim; }
    int listadas() const { return leitura ? deAntes + leitura->listadas() : calculadas; }

    // Up to `maximo` rows (stopping sooner once `ms` milliseconds went by, when given). Past the
    // grid's cap the capacity error goes up once the rest of the computed rows were handed
    // over (the screen's totals count them, as when every row comes at once).
    void le(int maximo, int ms)
    {
        QElapsedTimer relogio;
        if (ms >= 0)
            relogio.start();
        if (leitura) {
            // The next statement's rows once the last one's are in, while rows and time remain
            // (its reading connection left before the next one asks for it).
            for (int resta = maximo;;) {
                const int antes = leitura->listadas();
                leitura->le(resta, ms < 0 ? -1 : int(std::max<qint64>(0, ms - relogio.elapsed())));
                resta -= leitura->listadas() - antes;
                if (!leitura->terminada() || seguintes.isEmpty() || resta <= 0 || (ms >= 0 && relogio.elapsed() >= ms))
                    return;
                abreParte();
            }
        }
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
