#pragma once
// The new start date of an operation typed in a box, as both windows that change it check it:
// blank and invalid refused with their messages, the digits (six get their century) written
// back, then the date against the server's day and the calendar.

#include "common/base/Datas.h"
#include "common/quadro/CamposConsulta.h"
#include "sfc/manutencao/InicioOperacao.h"

#include <QLineEdit>

namespace qor::InicioOP {

using namespace Qt::Literals::StringLiterals;

// The refusal, or nothing with the date ("yyyyMMdd") in data.
inline Conferencia ConfereCaixaNovaData(Contexto& c, QLineEdit* caixa, Prazo prazo, QString& data)
{
    const QString digitos = ExpandeCaixaData(caixa);
    if (digitos.trimmed().isEmpty())
        return Recusa{kMsgNovaDataVazia, caixa};
    if (!DataValida(digitos))
        return Recusa{kMsgDataInvalida, caixa};
    DefineDigitosData(caixa, digitos);
    data = DataSql(digitos);
    const QString erro = ChecaNovaData(c, data, DataServidor(c).date().toString(u"yyyyMMdd"_s), prazo);
    if (!erro.isEmpty())
        return Recusa{erro, caixa};
    return {};
}

} // namespace qor::InicioOP
