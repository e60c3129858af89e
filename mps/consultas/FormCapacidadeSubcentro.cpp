/*
 * Turns a DefinicaoCapacidade into a query screen: the constructor describes filters, columns, row
 * source and report to FormConsulta through declara, mostly as lambdas that read the boxes when
 * called. The row source returns the day rows and leaves the totals in totais_, which
 * preencheTotais puts in the second grid. The report reads its cells back from the two grids. Day
 * cells go by the keys Data and C1 to C4, which must agree between columns, rows and report.
 */
#include "mps/consultas/FormCapacidadeSubcentro.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/Relatorio.h"
#include "platform/Mensagens.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace capacidade;

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
const QString kSubCentro = u"txtSubCentro"_s;

} // namespace

// The base is built before def_, so it reads the name and title before def is moved; the body has
// to use def_, as def has been moved from.
FormCapacidadeSubcentro::FormCapacidadeSubcentro(Contexto& c, DefinicaoCapacidade def, QWidget* pai)
    : FormConsulta(c, def.nome, def.titulo, pai), def_(std::move(def))
{
    DefinicaoConsulta d;
    const QString ini = def_.caixaIni, fim = def_.caixaFim;
    d.filtros = FaixaDeDatas(ini, fim, u"Data"_s,
                             u"Informe a data inicial se desejado. F2 - Consulta Calendário."_s,
                             u"Informe a data final se desejado. F2 - Consulta Calendário."_s);
    BuscaCodigo sub;
    sub.largura = 15;
    sub.mensagemBranco = kMsgSubcentroInvalido;
    // The check takes the dates from the boxes when it runs, but the code from its argument.
    sub.exigencias = {{[this](Contexto& c, const QString& codigo) {
                           return SubcentroTemCapacidade(c, {filtro().dataIni, filtro().dataFim, codigo});
                       },
                       def_.msgSemCapacidade}};
    sub.icone = plat::Icone::Nenhum;
    d.filtros << CodigoComBusca(kSubCentro, u"Subcentro"_s, def_.dicaSubcentro, std::move(sub), QString())
                     .f2(Fonte::lista(u"Selecione um Subcentro"_s,
                                      [this](Contexto& c) { return SqlSubcentrosComCapacidade(c, filtro()); }));
    d.colunas = {ColunaConsulta::texto(def_.cabecalho.value(0), L("Data"), AlinCentro)};
    for (int i = 1; i < 5; ++i)
        d.colunas << ColunaConsulta::texto(def_.cabecalho.value(i), u"C%1"_s.arg(i), AlinDireita);
    d.linhas = [this](FormConsulta&) {
        // One call yields both the days and their totals, so the two grids come from the same
        // filter.
        const auto [dias, totais] = def_.linhas(ctx(), filtro());
        totais_ = totais;
        QVector<LinhaCalculada> r;
        r.reserve(dias.size());
        for (const QStringList& l : dias) {
            LinhaCalculada x;
            x.celulas.insert(L("Data"), l.value(0));
            for (int i = 1; i < 5; ++i)
                x.celulas.insert(u"C%1"_s.arg(i), l.value(i));
            r.append(x);
        }
        return r;
    };
    d.completaGrade = [this](FormConsulta&, Grade&) { preencheTotais(*grdConsultaT()); };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = u"Consultando informações conforme parâmetros solicitados. F2-Copia seleção"_s;
    d.dicaTotais = u"F2-Copia seleção"_s;
    d.minimoExportacao = 2;
    d.relatorio.captionMenu = def_.captionMenu;
    d.relatorio.titulo = u"CAPACIDADE PRODUTIVA DO SUBCENTRO"_s;
    d.relatorio.linhaFiltro = [this](const FormConsulta&) -> QString {
        const FiltroCapacidade f = filtro();
        // The period is padded to 40 characters so that the subcentre starts in a fixed column; a
        // longer period text is not cut.
        return TextoPeriodo(f.dataIni, f.dataFim).leftJustified(40, QLatin1Char(' ')) + u"SUBCENTRO : "_s +
               sub_->text();
    };
    d.relatorio.titulos = def_.titulosRelatorio;
    declara(std::move(d));
    // The boxes are looked up by the names just declared. filtro() dereferences sub_, so no lambda
    // above that calls it may run before these pointers are set.
    ini_ = caixa(ini);
    fim_ = caixa(fim);
    sub_ = caixa(kSubCentro);
    // The totals grid holds its heading and one row: the day grid takes the room.
    criaGradeTotais(QString())->setMaximumHeight(3 * (fontMetrics().height() + 8));
}

FiltroCapacidade FormCapacidadeSubcentro::filtro() const
{
    return {DataSql(DigitosData(ini_)), DataSql(DigitosData(fim_)), Pad(sub_->text(), 15)};
}

void FormCapacidadeSubcentro::preencheTotais(Grade& t)
{
    Grade& g = *grdconsulta();
    // Headings 1 to 4 are copied from row 0 of the day grid; only the date heading gives way to
    // "Total".
    QStringList cab{u"Total"_s};
    for (int i = 1; i < 5; ++i)
        cab << celula(0, u"C%1"_s.arg(i));
    preparaGrade(t, cab, {AlinEsquerda, AlinDireita, AlinDireita, AlinDireita, AlinDireita});
    CopiaLarguras(g, t, 5);
    adicionaLinha(t, totais_);
    t.setLinhasFixas(1);
    t.setColunasFixas(0);
    t.setCelulaAtual(1, 0);
    t.setEnabled(true);
    t.show();
    AlturaDasLinhas(t);
}

QString FormCapacidadeSubcentro::linhaRelatorio(const QStringList& celulas) const
{
    QString s = QString(1, QLatin1Char(' ')) + celulas.value(0);
    for (int i = 1; i < 5; ++i) {
        // posicoes counts columns from 1: a position of 20 pads the line to 19 characters, and the
        // 13 wide cell fills columns 20 to 32. Text already past that point is not cut but pushes
        // the cell to the right.
        const int pos = def_.posicoes.value(i - 1) - 1;
        s = s.leftJustified(pos, QLatin1Char(' ')) + celulas.value(i).rightJustified(13, QLatin1Char(' '));
    }
    return s;
}

void FormCapacidadeSubcentro::imprime()
{
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& x) { imprimeCabecalho(x); }, [&](Relatorio& r) {
        // Row 0 holds the headings, so the days start at 1.
        for (int linha = 1; linha < grdconsulta()->linhas(); ++linha) {
            QStringList celulas{celula(linha, L("Data"))};
            for (int i = 1; i < 5; ++i)
                celulas << celula(linha, u"C%1"_s.arg(i));
            r.iniciaLinha(2);
            r.escreve(1, linhaRelatorio(celulas));
            r.proximaLinha();
        }
        const Grade& t = *grdConsultaT();
        for (int linha = 1; linha < t.linhas(); ++linha) {
            r.iniciaLinha(3);
            // The extra line advance leaves a gap between the days and the totals.
            r.proximaLinha();
            QStringList celulas;
            for (int i = 0; i < 5; ++i)
                celulas << t.texto(linha, i);
            r.escreve(1, linhaRelatorio(celulas));
            r.proximaLinha();
        }
    });
}

} // namespace qor
