// A long list read in steps, a statement's rows or rows the screen computes in parts: its first
// rows show at once, the rest join the grid while the window answers, and the grids end as a
// whole read leaves them. A new query, "&Limpar" or closing the window while rows are still to
// come.

#include "support/Fixture.h"

#include "common/base/Sql.h"
#include "platform/Db.h"
#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

constexpr int kCentros = 600;

// How the list comes: a statement's rows, or rows the screen computes, each whole or in steps
// (computed rows as they are asked for, or all computed first and handed over in parts).
// A statement's rows may also come in slices, one statement each (EmPartes).
// With sub-rows: the centres ending in 3 followed by two rows of a second statement.
enum class Modo { Inteira, EmPassos, Calculada, CalculadaEmPassos, CalculadaEmPartes, EmPartes, ComSubLinhas, ComSubLinhasEmPassos };

QString SqlCentros(const ValoresFiltro& v)
{
    return S("SELECT ACTRB_CODIGO, ACTRB_DESCRICAO FROM GRLACTRB WHERE ACTRB_CODIGO >= ") + SqlTexto(v[S("txtCentro")], 15) +
           S(" ORDER BY ACTRB_CODIGO");
}

// The same list in slices of 37 codes, each its own statement, after an empty one (codes before "C").
QStringList SqlCentrosEmPartes(const ValoresFiltro& v)
{
    const QString base = S("SELECT ACTRB_CODIGO, ACTRB_DESCRICAO FROM GRLACTRB WHERE ACTRB_CODIGO >= ") +
                         SqlTexto(v[S("txtCentro")], 15);
    QStringList partes{base + S(" AND ACTRB_CODIGO < 'C' ORDER BY ACTRB_CODIGO")};
    for (int i = 0; i < kCentros; i += 37)
        partes << base + S(" AND ACTRB_CODIGO >= 'C%1'").arg(i, 4, 10, QLatin1Char('0')) +
                      (i + 37 < kCentros ? S(" AND ACTRB_CODIGO < 'C%1'").arg(i + 37, 4, 10, QLatin1Char('0')) : QString()) +
                      S(" ORDER BY ACTRB_CODIGO");
    return partes;
}

// Under each centre of the keys that ends in 3, two rows: its description, then the same after
// "segunda ", in the description's column.
QString SqlSubCentros(const QStringList& chaves)
{
    QStringList lista;
    for (const QString& k : chaves)
        lista << SqlTexto(k, 15);
    const QString onde = S(" FROM GRLACTRB WHERE ACTRB_CODIGO IN (") + lista.join(S(", ")) + S(") AND SUBSTR(ACTRB_CODIGO, 5, 1) = '3'");
    return S("SELECT ACTRB_CODIGO AS PAI, ACTRB_DESCRICAO, 1 AS ORDEM") + onde +
           S(" UNION ALL SELECT ACTRB_CODIGO, 'segunda ' || ACTRB_DESCRICAO, 2") + onde + S(" ORDER BY 1, 3");
}

// The work centres from a typed code on: the code, its description in red for the codes that
// end in 7, and the code as the row's record. Computed, the rows also carry the centre's number
// (bold for every hundredth, the code alone bold for the codes that end in 5) and a totals grid
// counts and sums the rows computed.
class FormCentros : public FormConsulta {
public:
    FormCentros(Contexto& c, Modo modo) : FormConsulta(c, S("frmTeste"), S("Teste"))
    {
        DefinicaoConsulta d;
        d.filtros << FiltroConsulta::texto(S("txtCentro"), S("Centro"), 15, S("Informe o centro."));
        const bool subLinhas = modo == Modo::ComSubLinhas || modo == Modo::ComSubLinhasEmPassos;
        if (modo == Modo::Inteira || modo == Modo::EmPassos || modo == Modo::EmPartes || subLinhas) {
            d.sql = [](Contexto&, const ValoresFiltro& v) { return SqlCentros(v); };
            if (modo == Modo::EmPartes)
                d.sqlEmPartes = [](Contexto&, const ValoresFiltro& v) { return SqlCentrosEmPartes(v); };
            d.colunas = {ColunaConsulta::texto(S("Centro"), S("ACTRB_CODIGO")),
                         ColunaConsulta::texto(S("Descrição"), S("ACTRB_DESCRICAO")).regraCorTexto([](const LinhaConsulta& l) {
                             return l.texto(S("ACTRB_CODIGO")).trimmed().endsWith(QLatin1Char('7')) ? QColor(255, 0, 0)
                                                                                                   : QColor();
                         })};
            d.campos = {S("ACTRB_CODIGO")};
            d.leituraParcial = modo != Modo::Inteira && modo != Modo::ComSubLinhas;
            if (subLinhas)
                d.subLinhas = {[](Contexto&, const ValoresFiltro&, const QStringList& chaves) { return SqlSubCentros(chaves); },
                               S("PAI"), S("ACTRB_CODIGO"), {ColunaConsulta::texto(S("Descrição"), S("ACTRB_DESCRICAO"))}, {}};
        } else {
            d.colunas = {ColunaConsulta::texto(S("Centro"), S("ACTRB_CODIGO")),
                         ColunaConsulta::texto(S("Descrição"), S("ACTRB_DESCRICAO")),
                         ColunaConsulta::numero(S("Número"), S("Numero"), 0).ordenadaPeloValor()};
            d.totais.titulo = S("Totais");
            d.totais.colunas = d.colunas;
            d.totais.linhas = [this](FormConsulta&) {
                Registro r;
                r.define(S("ACTRB_CODIGO"), S("%1 centros").arg(calculadas_));
                r.define(S("Numero"), soma_);
                return QVector<LinhaCalculada>{LinhaCalculada(r, true)};
            };
            auto parte = [this](std::shared_ptr<plat::Registros> rs) -> ParteLinhas {
                calculadas_ = 0;
                soma_ = 0;
                return [this, rs](int maximo, QVector<LinhaCalculada>& linhas) {
                    for (int i = 0; i < maximo && !rs->eof(); ++i, rs->proximo())
                        linhas << calcula(*rs);
                    return !rs->eof();
                };
            };
            auto abre = [](FormConsulta& f) {
                return std::make_shared<plat::Registros>(f.ctx().bd().consulta(SqlCentros(f.valores())));
            };
            auto todas = [=](FormConsulta& f) {
                QVector<LinhaCalculada> linhas;
                ParteLinhas p = parte(abre(f));
                while (p(50, linhas)) {
                }
                return linhas;
            };
            if (modo == Modo::CalculadaEmPassos)
                d.linhasEmPassos = [=](FormConsulta& f) { return parte(abre(f)); };
            else if (modo == Modo::CalculadaEmPartes)
                d.linhasEmPassos = [=](FormConsulta& f) { return PartesDe(todas(f)); };
            else
                d.linhas = todas;
        }
        declara(std::move(d));
        resize(800, 500);
    }

    int calculadas_ = 0;
    double soma_ = 0;

private:
    LinhaCalculada calcula(const plat::Registros& rs)
    {
        const QString codigo = rs.texto(S("ACTRB_CODIGO")).trimmed();
        const double numero = codigo.mid(1).toDouble();
        ++calculadas_;
        soma_ += numero;
        Registro r;
        r.define(S("ACTRB_CODIGO"), codigo);
        r.define(S("ACTRB_DESCRICAO"), rs.texto(S("ACTRB_DESCRICAO")));
        r.define(S("Numero"), numero);
        LinhaCalculada l(r, codigo.endsWith(S("00")));
        if (codigo.endsWith(QLatin1Char('7')))
            l.coresTexto.insert(S("ACTRB_DESCRICAO"), QColor(255, 0, 0));
        if (codigo.endsWith(QLatin1Char('5')))
            l.negritos.insert(S("ACTRB_CODIGO"), true);
        return l;
    }
};

// Centres C0000 ... with descriptions that grow longer down the list, so the widest text of a
// column comes late.
void MontaCentros(BancoTeste& b)
{
    plat::Transacao t(b.bd());
    for (int i = 0; i < kCentros; ++i)
        b.insere(S("GRLACTRB"), {{S("ACTRB_EMPRESA"), S("01")},
                                 {S("ACTRB_CODIGO"), S("C%1").arg(i, 4, 10, QLatin1Char('0'))},
                                 {S("ACTRB_DESCRICAO"), QString(S("Centro ") + QString(i / 20, QLatin1Char('x')))}});
    t.confirma();
}

// The grids as the user gets them: each row's texts, text colours, bold cells and record, and
// the column widths; the totals grid's the same way.
std::vector<std::string> Retrato(const FormConsulta& f)
{
    std::vector<std::string> r;
    for (const Grade* g : {f.grdconsulta(), f.grdConsultaT()}) {
        if (!g)
            continue;
        for (int c = 0; c < g->colunas(); ++c)
            r.push_back(S("largura %1").arg(g->largura(c)).toStdString());
        for (int l = 0; l < g->linhas(); ++l) {
            QString t;
            for (int c = 0; c < g->colunas(); ++c)
                t += g->texto(l, c).trimmed() + '|' + (g->corTexto(l, c).isValid() ? g->corTexto(l, c).name() : QString()) +
                     (g->negrito(l, c) ? S("*|") : S("|"));
            r.push_back(QString(t + g->registro(l).texto(S("ACTRB_CODIGO"))).toStdString());
        }
    }
    return r;
}

// Shown and activated, as the system does when it gets round to it: the window's one rescale to
// the screen comes before the query, not at whatever moment of the reading the system picks (the
// rows fitted before it keep widths for the other face).
void MostraAtiva(FormConsulta& f)
{
    f.show();
    QEvent ativa(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&f, &ativa);
}

void EsperaLeitura(FormConsulta& f)
{
    if (!f.lendo())
        return;
    QSignalSpy fim(&f, &FormConsulta::leituraTerminada);
    ASSERT_TRUE(fim.wait(20000));
    EXPECT_FALSE(f.lendo());
}

} // namespace

// Read in steps, the grids end with the rows, colours, records, widths and totals of a whole
// read, in order; the buttons that need every row and the capacity message wait for the last
// row. Computed rows are asked for a screenful first, and past the grid's cap the totals still
// count every row.
TEST(LeituraEmPassos, TerminaComoALeituraInteira)
{
    BancoTeste b;
    MontaCentros(b);
    struct Caso {
        Modo inteira, emPassos;
        int limite; // the grid's rows (0: its default)
        int linhas; // data rows at the end
        int mensagens;
    };
    for (const Caso& k : {Caso{Modo::Inteira, Modo::EmPassos, 0, kCentros, 0}, Caso{Modo::Inteira, Modo::EmPassos, 401, 400, 1},
                          Caso{Modo::Calculada, Modo::CalculadaEmPassos, 0, kCentros, 0},
                          Caso{Modo::Calculada, Modo::CalculadaEmPassos, 401, 400, 1},
                          Caso{Modo::Calculada, Modo::CalculadaEmPartes, 0, kCentros, 0},
                          Caso{Modo::Inteira, Modo::EmPartes, 0, kCentros, 0}, Caso{Modo::Inteira, Modo::EmPartes, 401, 400, 1},
                          Caso{Modo::ComSubLinhas, Modo::ComSubLinhasEmPassos, 0, kCentros + kCentros / 10 * 3, 0},
                          Caso{Modo::ComSubLinhas, Modo::ComSubLinhasEmPassos, 401, 400, 1}}) {
        SCOPED_TRACE(int(k.emPassos) * 1000 + k.limite);
        std::vector<std::string> inteira;
        {
            MensagensGravadas msgs;
            FormCentros f(b.ctx(), k.inteira);
            MostraAtiva(f);
            if (k.limite)
                f.grdconsulta()->setLimiteLinhas(k.limite);
            f.cmdConsultar_Click();
            EXPECT_FALSE(f.lendo());
            inteira = Retrato(f);
            EXPECT_EQ(msgs.caixas().size(), k.mensagens);
        }
        MensagensGravadas msgs;
        FormCentros f(b.ctx(), k.emPassos);
        MostraAtiva(f);
        if (k.limite)
            f.grdconsulta()->setLimiteLinhas(k.limite);
        f.cmdConsultar_Click();
        ASSERT_TRUE(f.lendo());
        EXPECT_TRUE(f.grdconsulta()->isVisible());
        EXPECT_GT(f.grdconsulta()->linhas(), 2);
        EXPECT_LT(f.grdconsulta()->linhas(), 200);
        // The first screenful is in the view at once.
        EXPECT_EQ(f.grdconsulta()->model()->rowCount(), f.grdconsulta()->linhas() - 1);
        if (k.emPassos == Modo::CalculadaEmPassos) {
            EXPECT_LT(f.calculadas_, 200);
        }
        if (k.emPassos == Modo::ComSubLinhasEmPassos) { // C0003's two rows and the blank after it, uncoloured, not bold
            const Grade& g = *f.grdconsulta();
            EXPECT_EQ(g.texto(4, 0).trimmed(), S("C0003"));
            EXPECT_EQ(g.texto(5, 0), QString());
            EXPECT_EQ(g.texto(5, 1).trimmed(), S("Centro"));
            EXPECT_EQ(g.texto(6, 1).trimmed(), S("segunda Centro"));
            EXPECT_EQ(g.texto(7, 1), QString());
            EXPECT_EQ(g.texto(8, 0).trimmed(), S("C0004"));
            EXPECT_TRUE(g.registro(5).vazio());
        }
        EXPECT_TRUE(f.cmdConsultar()->isEnabled());
        EXPECT_FALSE(f.cmdGeraArq()->isEnabled());
        EXPECT_TRUE(msgs.caixas().isEmpty());
        if (f.grdConsultaT()) {
            EXPECT_FALSE(f.grdConsultaT()->isVisible());
        }
        // The user moves down the first rows while the rest come; the place stays.
        f.grdconsulta()->setCelulaAtual(3, 1);
        EsperaLeitura(f);
        EXPECT_EQ(f.grdconsulta()->linhas(), k.linhas + 1);
        EXPECT_EQ(f.grdconsulta()->model()->rowCount(), k.linhas);
        EXPECT_EQ(Retrato(f), inteira);
        if (k.emPassos == Modo::CalculadaEmPassos || k.emPassos == Modo::CalculadaEmPartes) { // C0005: its code bold, the other cells not
            EXPECT_TRUE(f.grdconsulta()->negrito(6, 0));
            EXPECT_FALSE(f.grdconsulta()->negrito(6, 1));
            EXPECT_FALSE(f.grdconsulta()->negrito(6, 2));
        }
        EXPECT_EQ(f.grdconsulta()->linha(), 3);
        EXPECT_TRUE(f.cmdGeraArq()->isEnabled());
        EXPECT_EQ(msgs.caixas().size(), k.mensagens);
        if (f.grdConsultaT()) {
            EXPECT_TRUE(f.grdConsultaT()->isVisible());
        }
    }
}

// A query started while another reads shows only its own rows; "&Limpar" stops the reading and
// nothing more joins the grid; a header click first reads every row; closing the window while
// rows are to come ends the reading with it.
TEST(LeituraEmPassos, NovaConsultaLimparOrdenarEFechar)
{
    BancoTeste b;
    MontaCentros(b);
    for (const Modo modo : {Modo::EmPassos, Modo::CalculadaEmPassos, Modo::EmPartes}) {
        SCOPED_TRACE(int(modo));
        MensagensGravadas msgs;
        FormCentros f(b.ctx(), modo);
        f.show();
        auto codigos = [&f] {
            QStringList r;
            for (int l = 1; l < f.grdconsulta()->linhas(); ++l)
                r << f.registro(l).texto(S("ACTRB_CODIGO")).trimmed();
            return r;
        };
        QStringList esperados;
        for (int i = 450; i < kCentros; ++i)
            esperados << S("C%1").arg(i, 4, 10, QLatin1Char('0'));

        f.cmdConsultar_Click();
        ASSERT_TRUE(f.lendo());
        f.caixa(S("txtCentro"))->setText(S("C0450"));
        f.cmdConsultar_Click();
        EsperaLeitura(f);
        EXPECT_EQ(codigos(), esperados);

        f.caixa(S("txtCentro"))->clear();
        f.cmdConsultar_Click();
        ASSERT_TRUE(f.lendo());
        const int calculadas = f.calculadas_;
        f.cmdLimpar_Click();
        EXPECT_FALSE(f.lendo());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_LE(f.grdconsulta()->linhas(), 1);
        EXPECT_FALSE(f.grdconsulta()->isVisible());
        EXPECT_EQ(f.calculadas_, calculadas);

        f.cmdConsultar_Click();
        ASSERT_TRUE(f.lendo());
        f.grdconsulta_Click(0); // the code's column: descending first
        EXPECT_FALSE(f.lendo());
        const QStringList desc = codigos();
        ASSERT_EQ(desc.size(), kCentros);
        EXPECT_EQ(desc.first(), S("C0599"));
        EXPECT_EQ(desc.last(), S("C0000"));
        EXPECT_TRUE(msgs.caixas().isEmpty());

        QPointer<FormCentros> outra = new FormCentros(b.ctx(), modo);
        outra->setAttribute(Qt::WA_DeleteOnClose);
        outra->show();
        outra->cmdConsultar_Click();
        ASSERT_TRUE(outra->lendo());
        outra->cmdFim_Click();
        for (int i = 0; i < 5 && outra; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete), QCoreApplication::processEvents();
        EXPECT_TRUE(outra.isNull());
    }
    // The connection goes on answering.
    EXPECT_EQ(b.conta(S("GRLACTRB")), kCentros);
}
