// The finite-capacity loading engine: golden cases over small fixtures, one table.

#include "sfc/programacao/Motor.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::sfc;

namespace {

// Feeds small inputs to Programa and compares the rows it returns, as text, and the hours it could
// not place. J, Dia, Op and Entrada build an input from the inside out: windows, days, operations,
// then the whole with its options. An operation needs H = setup + quantity / lot x execution
// hours, which are taken window by window while a running clock dates the rows. Hours that find no
// window come back in a row marked vermelho and are totalled in saldoNaoAtendido.
JanelaTurno J(int hi, int mi, int hf, int mf) { return {hi, mi, hf, mf}; }

DiaCapacidade Dia(int a, int m, int d, QList<JanelaTurno> janelas) { return {QDate(a, m, d), janelas}; }

// An operation of 1 setup hour plus `execucao` hours per piece for `qtd` pieces (lot 1).
OperacaoProgramar Op(const char* op, const char* data, double prep, double execucao, double qtd = 1,
                     const char* hora = "0600", const char* item = "EIXO")
{
    OperacaoProgramar o;
    o.op = QString::fromLatin1(op);
    o.item = QString::fromLatin1(item);
    // The grid test expects this description without its trailing blanks.
    o.descricao = u"Eixo   "_s;
    o.quantidade = qtd;
    o.operacao = u"0010"_s;
    o.data = QString::fromLatin1(data);
    o.hora = QString::fromLatin1(hora);
    o.dataLimite = u"00000000"_s;
    // Ten digits, because the last grid column is the limit date followed by this hour: 20260102
    // and 1400000000 give 202601021400000000.
    o.horaLimite = u"0000000000"_s;
    o.temRoteiro = true;
    o.somaPreparacao = prep;
    // A lot of 1 leaves H = prep + execucao x qtd; with 1, 1 and 2 that is 3 hours.
    o.somaLote = 1;
    o.somaExecucao = execucao;
    return o;
}

// Marks an operation that waits for its own hour, and its rows then end in verde. Without the mark
// the hour delays nothing: the case with 0730 still gets its first row at 06:00.
OperacaoProgramar Aguarda(OperacaoProgramar o)
{
    o.aguarda = true;
    return o;
}

// Each expected text holds order, operation, hours, start and, where there is one, the colour
// word; later rows of an operation leave the order blank. A naoAtendido left at 0 also demands
// that temNaoAtendida is false.
struct Caso {
    const char* nome;
    EntradaProgramacao entrada;
    QStringList esperado;
    double naoAtendido = 0;
};

// saldo is taken off the capacity before the first operation is placed, and antecipa lets an
// operation start ahead of its own date, from the first day of the period.
EntradaProgramacao Entrada(QList<DiaCapacidade> dias, QList<OperacaoProgramar> ops, double saldo = 0,
                           bool antecipa = false, double aproveitamento = 100)
{
    EntradaProgramacao e;
    e.dias = dias;
    e.operacoes = ops;
    e.saldoAnterior = saldo;
    e.antecipa = antecipa;
    e.aproveitamento = aproveitamento;
    return e;
}

} // namespace

// In the case of the long wait, the second operation is due at 10:00 but the free window ends at
// 09:00. That window yields a row of 0,00 and the 1.5 hours go to the next day at 06:00, where the
// hour of 10:00 no longer holds them back.
TEST(MotorProgramacao, CasosDouradosDaCarga)
{
    // A window that ends before it starts runs past midnight: 22:00 to 02:00 holds 4 hours, so 3
    // hours from 22:00 make the next operation start at 01:00, dated 06/01.
    const auto seg = [](QList<JanelaTurno> j) { return Dia(2026, 1, 5, j); };
    const auto ter = [](QList<JanelaTurno> j) { return Dia(2026, 1, 6, j); };
    // Four hours, the base of most sums below. A balance of 1.5 leaves 2.5: the first operation
    // takes 2, the second 0.5 with 1.5 unmet, and their rows start at 00:00 and 02:00.
    const QList<JanelaTurno> manha{J(6, 0, 10, 0)};
    EntradaProgramacao trocaProduto =
        Entrada({seg({J(6, 0, 11, 0)})}, {Op("0000000001", "20260105", 1, 1, 1, "0600", "EIXO"),
                               Op("0000000002", "20260105", 1, 1, 1, "0600", "FLANGE"),
                               Op("0000000003", "20260105", 1, 1, 1, "0600", "EIXO")});
    // The key is the item about to run, then the one before it. The first operation finds no entry
    // and keeps its own setup: 1 + 1 from 06:00, then 0.25 + 1 from 08:00.
    trocaProduto.preparacoes.insert({u"FLANGE"_s, u"EIXO"_s}, {0.25, u"T1"_s});
    // A stock movement drops the setup even though the item changes back to EIXO, so only 1 hour
    // is placed, from 09:15.
    trocaProduto.operacoes[2].movimentoEstoque = true;
    EntradaProgramacao lote0 = Entrada({seg(manha)}, {Op("0000000001", "20260105", 1, 1), Op("0000000002", "20260105", 0.5, 1)});
    // The lot divides the quantity. An operation with lot 0 must give no row and leave the clock
    // alone, so the second one starts at 06:00.
    lote0.operacoes[0].somaLote = 0;
    EntradaProgramacao fator = Entrada({seg(manha)}, {Op("0000000001", "20260105", 1, 1, 1)}, 0, false, 50);
    fator.fatorTempo = 0.5; // hours of 30 minutes: H = 0.5 + 0.5

    // In these cases an untouched window starts at its own beginning, and a window already used
    // starts at the running clock, whatever day set it. With five operations, the second ends at
    // 09:00 on 06/01, so the third starts at 09:00 back on 05/01 and the fourth at 10:00. Those
    // and the first use up 05/01 (1 + 1 + 2), so the fifth takes the hour left on 06/01 (4 - 3),
    // at 12:00. Of two windows in the same hour, the one from 06:30 fills first.
    const Caso casos[] = {
        {"cabe inteira e a seguinte continua o relógio",
         Entrada({seg(manha)}, {Op("0000000001", "20260105", 1, 1, 2), Op("0000000002", "20260105", 0.5, 0.5)}),
         {"0000000001 0010   3,00 05/01/2026 06:00", "0000000002 0010   1,00 05/01/2026 09:00"}},
        {"dividida em janelas e dias, somando H",
         Entrada({seg({J(6, 0, 8, 0), J(9, 0, 10, 0)}), ter(manha)}, {Op("0000000001", "20260105", 1, 4)}),
         {"0000000001 0010   2,00 05/01/2026 06:00", "           0010   1,00 05/01/2026 09:00",
          "           0010   2,00 06/01/2026 06:00"}},
        {"resto não atendido com a data da operação",
         Entrada({seg({J(6, 0, 8, 0)})}, {Op("0000000001", "20260105", 1, 4, 1, "0730")}),
         {"0000000001 0010   2,00 05/01/2026 06:00", "           0010   3,00 05/01/2026 07:30 vermelho"}, 3},
        {"saldo anterior atrasa o início da janela; o relógio fica em 00:00 num slot já tocado",
         Entrada({seg(manha)}, {Op("0000000001", "20260105", 1, 1), Op("0000000002", "20260105", 1, 1)}, 1.5),
         {"0000000001 0010   2,00 05/01/2026 00:00", "0000000002 0010   0,50 05/01/2026 02:00",
          "           0010   1,50 05/01/2026 06:00 vermelho"}, 1.5},
        {"saldo anterior maior que a matriz",
         Entrada({seg(manha), ter(manha)}, {Op("0000000001", "20260105", 1, 1)}, 100),
         {"0000000001 0010   2,00 05/01/2026 06:00 vermelho"}, 2},
        {"espera maior que a parte livre: linha de 0,00 e continua",
         Entrada({seg({J(6, 0, 8, 0), J(8, 0, 9, 0)}), ter(manha)},
                 {Op("0000000001", "20260105", 1, 1), Aguarda(Op("0000000002", "20260105", 0.5, 1, 1, "1000"))}),
         {"0000000001 0010   2,00 05/01/2026 06:00", "0000000002 0010   0,00 05/01/2026 08:00 verde",
          "           0010   1,50 06/01/2026 06:00 verde"}},
        {"espera dentro da janela: começa na hora da operação",
         Entrada({seg(manha)}, {Aguarda(Op("0000000001", "20260105", 0.5, 0.5, 1, "0700"))}),
         {"0000000001 0010   1,00 05/01/2026 07:00 verde"}},
        {"antecipar desligado: não antes do dia da operação",
         Entrada({seg(manha), ter(manha)}, {Op("0000000001", "20260106", 1, 1)}, 0, false),
         {"0000000001 0010   2,00 06/01/2026 06:00"}},
        {"antecipar ligado: primeiro dia do período",
         Entrada({seg(manha), ter(manha)}, {Op("0000000001", "20260106", 1, 1)}, 0, true),
         {"0000000001 0010   2,00 05/01/2026 06:00"}},
        {"relógio no fim exato da janela só desconta; além do fim esvazia",
         Entrada({seg(manha), ter(manha)},
                 {Op("0000000001", "20260105", 0.5, 0.5), Op("0000000002", "20260106", 1, 2),
                  Op("0000000003", "20260105", 0.5, 0.5), Op("0000000004", "20260105", 1, 1),
                  Op("0000000005", "20260105", 0.5, 0.5)}),
         {"0000000001 0010   1,00 05/01/2026 06:00", "0000000002 0010   3,00 06/01/2026 06:00",
          "0000000003 0010   1,00 05/01/2026 09:00", "0000000004 0010   2,00 05/01/2026 10:00",
          "0000000005 0010   1,00 06/01/2026 12:00"}},
        {"duas janelas na mesma hora: o minuto maior primeiro",
         Entrada({seg({J(6, 0, 6, 30), J(6, 30, 7, 0)})}, {Op("0000000001", "20260105", 0.25, 0.25), Op("0000000002", "20260105", 0.25, 0.25)}),
         {"0000000001 0010   0,50 05/01/2026 06:30", "0000000002 0010   0,50 05/01/2026 06:00"}},
        {"dia sem janelas não tem capacidade",
         Entrada({seg({})}, {Op("0000000001", "20260105", 1, 1)}),
         {"0000000001 0010   2,00 05/01/2026 06:00 vermelho"}, 2},
        {"janela noturna termina no dia seguinte",
         Entrada({seg({J(22, 0, 2, 0)})}, {Op("0000000001", "20260105", 1, 2), Op("0000000002", "20260105", 0.5, 0.5)}),
         {"0000000001 0010   3,00 05/01/2026 22:00", "0000000002 0010   1,00 06/01/2026 01:00"}},
        {"semana na virada do ano leva a data real",
         Entrada({Dia(2025, 12, 30, {J(6, 0, 8, 0)}), Dia(2026, 1, 2, {J(6, 0, 8, 0)})},
                 {Op("0000000001", "20251230", 1, 2)}),
         {"0000000001 0010   2,00 30/12/2025 06:00", "           0010   1,00 02/01/2026 06:00"}},
        {"lote 0 não gera linha", lote0, {"0000000002 0010   1,50 05/01/2026 06:00"}},
        {"dia de início fora da matriz é não atendido",
         Entrada({seg(manha)}, {Op("0000000001", "20260104", 1, 1)}),
         {"0000000001 0010   2,00 04/01/2026 06:00 vermelho"}, 2},
        {"preparação pela troca de produto; nenhuma com movimento de estoque", trocaProduto,
         {"0000000001 0010   2,00 05/01/2026 06:00", "0000000002 0010   1,25 05/01/2026 08:00",
          "0000000003 0010   1,00 05/01/2026 09:15"}},
        {"fator de tempo e aproveitamento", fator, {"0000000001 0010   1,00 05/01/2026 06:00"}},
    };
    for (const Caso& k : casos) {
        const ResultadoProgramacao r = Programa(k.entrada);
        // Joining the rows makes a missing or extra row fail as well, and a failure prints the
        // whole result.
        EXPECT_EQ(Texto(r).join(QLatin1Char('\n')).toStdString(), k.esperado.join(QLatin1Char('\n')).toStdString()) << k.nome;
        EXPECT_DOUBLE_EQ(r.saldoNaoAtendido, k.naoAtendido) << k.nome;
        EXPECT_EQ(r.temNaoAtendida, k.naoAtendido != 0) << k.nome;
    }
}

TEST(MotorProgramacao, ColunasDaGradeSemMovimentoESemDias)
{
    EntradaProgramacao e;
    e.dias = {Dia(2026, 1, 5, {J(6, 0, 8, 0)})};
    OperacaoProgramar o = Op("0000000001", "20260105", 1, 1, 2, "0630");
    o.revisao = u"01"_s;
    o.familia = u"PRODUTO"_s;
    o.dataLimite = u"20260102"_s;
    o.horaLimite = u"1400000000"_s;
    e.operacoes = {o};
    // An empty second item is the key for an operation with none before it. The 0.5 replaces the
    // setup of 1 given above, so H = 0.5 + 2 x 1 = 2.5 against a window of 2 hours.
    e.preparacoes.insert({u"EIXO"_s, QString()}, {0.5, u"T1"_s});
    const ResultadoProgramacao r = Programa(e);
    // Both rows are indexed below, so a different count must stop the test.
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(TextosLinha(r.linhas[0]).join(QLatin1Char('|')),
              u"0000000001|PRODUTO|EIXO|01|Eixo|2,00|0010|2,00|05/01/2026|06:00|05/01/2026|06:30|20260105|"
                             "06:00|1|0,50|T1|202601021400000000"_s);
    // The second row blanks the order, item, description, quantity and the operation's own date
    // and hour. Being unmet, it shows the operation's 06:30 as its start, while the later column
    // keeps the 06:00 of the first row.
    EXPECT_EQ(TextosLinha(r.linhas[1]).join(QLatin1Char('|')),
              u"|PRODUTO||01|||0010|0,50|05/01/2026|06:30|||20260105|06:00|2|0,50|T1|202601021400000000"_s);

    e.operacoes.clear();
    // Days without operations still give one row of text; a missing calendar is told apart by
    // semDias.
    EXPECT_EQ(Texto(Programa(e)), QStringList{u"Sem movimento"_s});
    e.dias.clear();
    EXPECT_TRUE(Programa(e).semDias);
}
