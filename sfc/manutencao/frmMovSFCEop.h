#pragma once
// 3.2.5 "Efetivar/Desefetivar Ordens de Produção": the open orders with quantity left whose start
// date lies in the range and that have an operation on a subcentre of the range, without cost
// allocations or stock transactions. A double-click releases an unreleased order or un-releases a
// released one after its question; "&Efetiva" and "&Desefetiva" do it for every listed order;
// "&Alterar Datas por Faixa" opens the range date change over the same subcentres. Every write
// (ManutencaoOP::EfetivaOP / DesefetivaOP) ends with the list read again.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgNadaATratar = u"Não há Ordens de Produção a tratar."_s;

class frmMovSFCEop : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovSFCEop(Contexto& c, QWidget* pai = nullptr);

    QPushButton* cmdAntecipa = nullptr;
    QPushButton* cmdAbrir = nullptr;    // "&Desefetiva"
    QPushButton* cmdEncerrar = nullptr; // "&Efetiva"

    // Whether the last query listed orders.
    bool opsCarregadas() const { return listou(); }

    void cmdEncerrar_Click() { executaAcao(u"cmdEncerrar"_s); }
    void cmdAbrir_Click() { executaAcao(u"cmdAbrir"_s); }
    void cmdAntecipa_Click() { executaAcao(u"cmdAntecipa"_s); }
};

} // namespace qor
