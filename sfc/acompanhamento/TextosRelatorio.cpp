/*
 * Composes report lines by setting pieces of text at fixed print columns. The date line and the
 * column titles are lists of column and text that LinhaEm turns into a line, while ColocaValores
 * writes its figures into a line the caller already holds.
 */
#include "sfc/acompanhamento/TextosRelatorio.h"

#include "common/base/TextoOps.h"
#include "sfc/plano/FiltroPlano.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

QString TextoDatasAcomp(const QString& nome, const QString& inicial, const QString& final)
{
    // Only two blank dates mean all; with one of them filled in, TextoFaixaDatas words the open
    // range.
    if (inicial.trimmed().isEmpty() && final.trimmed().isEmpty())
        return nome + u" : TODAS "_s;
    return TextoFaixaDatas(nome, inicial, final);
}

QString LinhaDatasFamilia(const FiltroProducaoFamilia& f)
{
    QVector<QPair<int, QString>> datas{{1, TextoDatasAcomp(u"DATA DE INÍCIO"_s, f.inicioInicial, f.inicioFinal)},
                                       {48, TextoDatasAcomp(u"DATA DE NECESSIDADE"_s, f.necessidadeInicial, f.necessidadeFinal)}};
    if (f.status.emProcesso || f.status.encerradas)
        datas << qMakePair(103, TextoDatasAcomp(u"DATA DE EFETIVAÇÃO"_s, f.efetivacaoInicial, f.efetivacaoFinal));
    return LinhaEm(datas);
}

QString TextoStatusAcomp(const StatusOP& s)
{
    return u"- STATUS DE OP:"_s + (s.abertas ? u" "_s : QString()) + TextoStatusRelatorio(s);
}

void ColocaValores(QString& linha, const QString& prevista, const QString& realizada, const QString& percentual)
{
    // The fields cover columns 112 to 127, 129 to 144 and 146 to 155, one blank apart.
    ColocaNumero(linha, 112, 16, prevista);
    ColocaNumero(linha, 129, 16, realizada);
    ColocaNumero(linha, 146, 10, percentual);
}

QString LinhaEm(const QVector<QPair<int, QString>>& textos)
{
    QString l;
    for (const auto& [coluna, texto] : textos)
        Coloca(l, coluna, texto);
    return l;
}

QString TitulosValores(const QVector<QPair<int, QString>>& textos)
{
    QVector<QPair<int, QString>> t = textos;
    // Each title ends where its figures end, at 127, 144 and 155, so a change of column in
    // ColocaValores must be made here too.
    t << qMakePair(113, u"QTD. A PRODUZIR"_s) << qMakePair(131, u"QTD. PRODUZIDA"_s)
      << qMakePair(146, u"% ATENDIDO"_s);
    return LinhaEm(t);
}

} // namespace qor::sfc
