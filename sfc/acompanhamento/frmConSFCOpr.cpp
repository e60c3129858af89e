#include "sfc/acompanhamento/frmConSFCOpr.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kAno = u"txtEntregaInicial"_s;
const QString kTotal = u"Total"_s;
const QString kMedia = u"Media"_s;
const QColor kVermelho(255, 0, 0);

QString Mes(int i) { return u"M%1"_s.arg(i + 1); }

// The columns of values a report line prints, in order: the months, the total and the average.
QStringList ColunasValores()
{
    QStringList r;
    for (int i = 0; i < 12; ++i)
        r << Mes(i);
    return r << kTotal << kMedia;
}

// The texts of those columns in a row of the grid (row 0: the headings).
QStringList TextosValores(const FormConsulta& f, int linha)
{
    QStringList t;
    for (const QString& nome : ColunasValores())
        t << f.celula(linha, nome);
    return t;
}

// The row's cells right-aligned in 14 characters from print column 44, never cut.
QString Valores(QString linha, const QStringList& textos)
{
    for (int i = 0; i < textos.size(); ++i)
        ColocaNumero(linha, 44 + 14 * i, 14, textos[i]);
    return linha;
}

} // namespace

frmConSFCOpr::frmConSFCOpr(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmConSFCOpr"_s, u"Performance Anual de Ordens de Produção"_s, pai)
{
    DefinicaoConsulta d;
    d.filtros = {ano(kAno, u"Ano"_s, u"Informe o ano a consultar. F2 - Consulta anos."_s)
                     .f2(Fonte::lista(u"Selecione um ano a consultar"_s, [](Contexto& x) { return SqlAnosPerformance(x); }))};
    // The rows are read once the year passed: the read that finds them is the existence check.
    d.existencia = {[this](FormConsulta& f) {
                        ano_ = f.caixa(kAno)->text().trimmed();
                        divisor_ = DivisorMedia(ano_, DataServidor(f.ctx()).date());
                        resultado_ = PerformanceAnual(f.ctx(), ano_);
                        return !resultado_.isEmpty();
                    },
                    kMsgSemInformacaoAno, kAno};
    d.linhas = [this](FormConsulta&) { return linhas(); };
    using K = ColunaConsulta;
    d.colunas = {K::texto(u"Status"_s, u"Status"_s)};
    for (int i = 0; i < 12; ++i)
        d.colunas << K::numero(NomeMes(QDate(2000, i + 1, 1)), Mes(i), 0);
    d.colunas << K::numero(u"Total"_s, kTotal, 0) << K::numero(u"Média"_s, kMedia, 0);
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    d.dicaGrade = u"Consultando Performance Anual de Ordens de Produção conforme parâmetros solicitados. F2-Copia seleção"_s;
    d.minimoExportacao = 2;
    d.relatorio.captionMenu = u"3.3.4.4-. Performance Anual de Ordens de Produção"_s;
    d.relatorio.tituloDe = [this](const FormConsulta&) -> QString { return u"PERFORMANCE ANUAL DE ORDENS DE PRODUÇÃO ANO: "_s + ano_; };
    // Two heading lines: "STATUS" and January to June, then July to December, the total and the average.
    d.relatorio.titulosDe = [](const FormConsulta& f) {
        QStringList t;
        for (const QString& titulo : TextosValores(f, 0))
            t << titulo.trimmed().toUpper();
        return QStringList{Valores(u"STATUS"_s, t.mid(0, 6)), Valores(QString(), t.mid(6))};
    };
    d.relatorio.contadorCabecalho = 8;
    d.relatorio.reserva = 5;
    d.relatorio.linhas = [](const FormConsulta& f, int linha) {
        if (f.celula(linha, u"Status"_s).trimmed().isEmpty())
            return QStringList();
        const QStringList t = TextosValores(f, linha);
        return QStringList{Valores(f.celula(linha, u"Status"_s).trimmed().left(43), t.mid(0, 6)), Valores(QString(), t.mid(6))};
    };
    declaraAcompanhamento(std::move(d));
}

QVector<LinhaCalculada> frmConSFCOpr::linhas() const
{
    QVector<LinhaCalculada> r;
    for (const LinhaPerformance& p : resultado_) {
        LinhaCalculada l;
        l.registro.define(u"Status"_s, p.descricao);
        for (int i = 0; i < 12; ++i) {
            l.registro.define(Mes(i), p.meses[i]);
            if (p.meses[i] < 0)
                l.coresTexto.insert(Mes(i), kVermelho);
        }
        l.registro.define(kTotal, p.total);
        l.registro.define(kMedia, p.total / divisor_);
        if (p.total < 0) {
            l.coresTexto.insert(kTotal, kVermelho);
            l.coresTexto.insert(kMedia, kVermelho);
        }
        r << l;
    }
    return r;
}

} // namespace qor::sfc
