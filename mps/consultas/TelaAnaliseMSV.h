#pragma once
// What the screens of the MSV analysis (menu 1.5.3) share on the frame: the row of a query
// that found nothing, the period of its two date boxes, and the quantities of a report line.

#include "common/quadro/FormConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/base/TextoOps.h"
#include "mps/consultas/AnaliseMSV.h"

#include <QLineEdit>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgSemInformacao = u"Sem informação"_s;

// Declared with semMovimento = false: the blank row of an empty result (the one after the
// heading rows) says `texto` in the column `coluna`.
inline void TextoSemLinhas(FormConsulta& f, Grade& g, const QString& texto, int coluna = 0)
{
    if (f.listou() || g.linhas() < 2)
        return;
    const int l = g.linhas() - 1;
    AjustaCelula(g, l, coluna, AlinEsquerda, texto);
    g.setTexto(l, coluna, texto);
}

inline void SemInformacao(FormConsulta& f, Grade& g) { TextoSemLinhas(f, g, kMsgSemInformacao); }

// Quantities of a report line, each right-aligned in its field ending at the column of `fins`.
// A number wider than its field takes room to its left and moves right only as far as it must
// to leave a blank after the text before it: a number is never cut nor covered.
inline void ColocaQuantidades(QString& linha, const QVector<int>& fins, const QStringList& textos)
{
    for (int i = 0; i < fins.size() && i < textos.size(); ++i) {
        const QString& t = textos[i];
        const int livre = static_cast<int>(SemBrancosFim(linha).size()) + 2;
        Coloca(linha, std::max(fins[i] - static_cast<int>(t.size()) + 1, livre), t);
    }
}

// The boxes of the period of planned delivery dates.
inline const QString kEntregaPrevistaInicial = u"txtEntregaInicial"_s;
inline const QString kEntregaPrevistaFinal = u"txtEntregaFinal"_s;

// The optional period of planned delivery dates.
inline QVector<FiltroConsulta> DatasDeEntrega(const QString& rotulo)
{
    return FaixaDeDatas(kEntregaPrevistaInicial, kEntregaPrevistaFinal, rotulo,
                        u"Informe a data de Entrega inicial. F2 - Consulta Calendário."_s,
                        u"Informe a data de Entrega final. F2 - Consulta Calendário."_s);
}

inline const QString kMsgDataNaoInformada = u"Data inválida, deverá ser informada."_s;

// The same period with both dates required: a blank box is refused with its own message (the
// final box's check refuses a blank initial one too), a date that is not one as before.
inline QVector<FiltroConsulta> DatasDeEntregaExigidas(const QString& rotulo)
{
    QVector<FiltroConsulta> datas = DatasDeEntrega(rotulo);
    QStringList nomes;
    for (FiltroConsulta& f : datas) {
        nomes.prepend(f.nome); // the box itself first, then the initial one
        f.conferida([nomes, confere = f.confere](FormConsulta& form) -> Conferencia {
            for (const QString& nome : nomes)
                if (QLineEdit* e = form.caixa(nome); DigitosData(e).isEmpty())
                    return Recusa{kMsgDataNaoInformada, e};
            return confere(form);
        });
    }
    return datas;
}

// A quantity column, sorted by its value.
inline ColunaConsulta ColunaQuantidade(const char* titulo, const char* campo)
{
    return ColunaConsulta::numero(QString::fromUtf8(titulo), QString::fromUtf8(campo)).ordenadaPeloValor();
}

inline analisemsv::Periodo PeriodoDosFiltros(const ValoresFiltro& v)
{
    return {v[kEntregaPrevistaInicial], v[kEntregaPrevistaFinal]};
}

} // namespace qor
