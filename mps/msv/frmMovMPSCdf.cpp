#include "mps/msv/frmMovMPSCdf.h"

#include "common/base/Falha.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/quadro/Grade.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasEncerramento.h"
#include "mps/msv/ConsultasMSV.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qor {

using namespace ModMSV;

namespace {

const QString kMsgPercentual = QStringLiteral("Percentual de aceite inválido. Verifique e corrija");
const QString kPerguntaCem = QStringLiteral("O percentual informado podera selecionar entregas não iniciadas.\n\r"
                                            "Deseja prosseguir ? \n\r ");

// The percentage as typed or as the box shows it ("20", "20,00", "20.5"); not numeric: ok false.
double Percentual(const QString& texto, bool* ok)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

} // namespace

frmMovMPSCdf::frmMovMPSCdf(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSCdf"), QStringLiteral("Finalizar Entregas"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::data(QStringLiteral("txtInicial"), QStringLiteral("Contratual"),
                             QStringLiteral("Informe a data de inicial. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .objetoRotulo(QStringLiteral("lblDataInicial"))
            .valida([](FormConsulta& f) { return ValidaDataFiltro(f.caixa(QStringLiteral("txtInicial"))); }),
        FiltroConsulta::data(QStringLiteral("txtFinal"), {}, QStringLiteral("Informe a data final. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([](FormConsulta& f) {
                return ValidaDataFinalFiltro(f.caixa(QStringLiteral("txtInicial")), f.caixa(QStringLiteral("txtFinal")));
            }),
        FiltroConsulta::texto(QStringLiteral("txtPercAceite"), QStringLiteral("% de Aceite"), 5,
                              QStringLiteral("Informe o percentual de aceite, se houver."))
            .valorInicial(QStringLiteral("0"))
            .objetoRotulo(QStringLiteral("lblPercAceite"))
            .valida([this](FormConsulta&) { return checaPercentual(); }),
    };
    d.validaFiltros = [this](FormConsulta&) { return ValidaParametros(); };
    d.sql = [this](Contexto& c, const ValoresFiltro& v) {
        FiltroFinalizacao f;
        f.data = optData[1]->isChecked() ? DataFinalizacao::Prevista : DataFinalizacao::Contratual;
        f.inicial = v[QStringLiteral("txtInicial")];
        f.final = v[QStringLiteral("txtFinal")];
        bool ok = false;
        f.percentual = Percentual(v[QStringLiteral("txtPercAceite")], &ok);
        return SqlEntregasAFinalizar(c, f);
    };
    const auto qtd = [](const QString& titulo, const QString& campo) {
        ColunaConsulta k = ColunaConsulta::numero(titulo, campo).ordenadaPor(campo + QStringLiteral("Ordem"));
        return k;
    };
    const auto chaveNumero = [](const QString& campo) {
        return ColunaConsulta::chave(campo, FormatoColuna::NumeroSimples).comNome(campo + QStringLiteral("Ordem"));
    };
    d.colunas = {
        ColunaConsulta::texto(QStringLiteral("Aplicação"), QStringLiteral("Aplicacao")),
        ColunaConsulta::texto(QStringLiteral("Produto"), QStringLiteral("Produto")),
        ColunaConsulta::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao")),
        ColunaConsulta::data(QStringLiteral("Contratual"), QStringLiteral("Contratual"))
            .ordenadaPor(QStringLiteral("ContratualOrdem")),
        ColunaConsulta::data(QStringLiteral("Prevista"), QStringLiteral("Prevista")).ordenadaPor(QStringLiteral("PrevistaOrdem")),
        qtd(QStringLiteral("Qtd. Encomendada"), QStringLiteral("QtdEncomendada")),
        qtd(QStringLiteral("Qtd. Entregue"), QStringLiteral("QtdEntregue")),
        qtd(QStringLiteral("Saldo"), QStringLiteral("Saldo")),
        ColunaConsulta::texto(QStringLiteral("Status"), QStringLiteral("Status"), AlinCentro),
        ColunaConsulta::texto(QStringLiteral("Tipo"), QStringLiteral("TipoEmpresa"), AlinCentro),
        ColunaConsulta::texto(QStringLiteral("Empresa"), QStringLiteral("CodigoEmpresa")),
        ColunaConsulta::texto(QStringLiteral("Razão Social"), QStringLiteral("RazaoSocial")),
        ColunaConsulta::chave(QStringLiteral("Prioridade")),
        ColunaConsulta::chave(QStringLiteral("Revisao")),
        ColunaConsulta::chave(QStringLiteral("Contratual")).comNome(QStringLiteral("ContratualOrdem")),
        ColunaConsulta::chave(QStringLiteral("Prevista")).comNome(QStringLiteral("PrevistaOrdem")),
        chaveNumero(QStringLiteral("QtdEncomendada")),
        chaveNumero(QStringLiteral("QtdEntregue")),
        chaveNumero(QStringLiteral("Saldo")),
    };
    d.imprimeEExporta = false;
    d.dicaGrade = QStringLiteral("Consultando entregas conforme parâmetros solicitados, selecione o campo para ordenação, "
                                 "selecione a linha para finalizar a entrega. F2-Copia seleção");
    d.colunasFixas = 2;
    d.colunaElastica = QStringLiteral("RazaoSocial");
    declara(std::move(d));
    txtInicial = caixa(QStringLiteral("txtInicial"));
    txtFinal = caixa(QStringLiteral("txtFinal"));
    txtPercAceite = caixa(QStringLiteral("txtPercAceite"));
    txtPercAceite->setAlignment(Qt::AlignRight);
    lblDataInicial = findChild<QLabel*>(QStringLiteral("lblDataInicial"));

    // "Data": which dates the range filters.
    auto* frame = new QGroupBox(QStringLiteral("Data"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* opcoes = new QHBoxLayout(frame);
    const char* legendas[2] = {"Contratual", "Prevista"};
    for (int i = 0; i < 2; ++i) {
        optData[i] = new QRadioButton(QString::fromLatin1(legendas[i]), frame);
        optData[i]->setObjectName(QStringLiteral("optData%1").arg(i));
        opcoes->addWidget(optData[i]);
        campo(optData[i], QStringLiteral("Informação será selecionada pela data de ") + QString::fromLatin1(legendas[i]));
        connect(optData[i], &QRadioButton::clicked, this, [this, i] { optData_Click(i); });
    }
    optData[0]->setChecked(true);
    filtros()->addWidget(frame, 0, 3, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    setTabOrder(optData[0], optData[1]);
    setTabOrder(optData[1], txtInicial);

    cmdEncerrar = adicionaBotao(QStringLiteral("cmdEncerrar"), QStringLiteral("Fi&nalizar"),
                                QStringLiteral("Finalizar todas as Entregas."));
    connect(cmdEncerrar, &QPushButton::clicked, this, &frmMovMPSCdf::cmdEncerrar_Click);
    connect(grdconsulta(), &Grade::duploClique, this, [this](int linha, int) { finalizaLinha(linha); });
}

bool frmMovMPSCdf::checaPercentual()
{
    bool ok = false;
    const double p = Percentual(txtPercAceite->text(), &ok);
    if (!ok || p < 0 || p > 100) {
        Aviso(kMsgPercentual);
        txtPercAceite->setFocus();
        return false;
    }
    if (p == 100 && plat::MsgBox(kPerguntaCem, plat::Botoes::SimNao, plat::Icone::Pergunta, QString(), plat::RespNao) !=
                        plat::RespSim) {
        txtPercAceite->setFocus();
        return false;
    }
    txtPercAceite->setText(NumeroTela(p, 2));
    return true;
}

bool frmMovMPSCdf::ValidaParametros() { return validaCampos(); }

void frmMovMPSCdf::optData_Click(int indice)
{
    lblDataInicial->setText(indice == 0 ? QStringLiteral("Contratual") : QStringLiteral("Prevista"));
    if (emValidacao())
        return;
    if (cmdEncerrar->isEnabled())
        cmdConsultar_Click();
    else
        txtInicial->setFocus();
}

void frmMovMPSCdf::LoadGridAEncerrar()
{
    {
        Ampulheta a;
        try {
            executaConsulta();
        } catch (const plat::Erro& e) {
            if (!trataErro(e))
                return;
        }
    }
    cmdConsultar()->setEnabled(true);
    cmdEncerrar->setEnabled(listou());
}

void frmMovMPSCdf::recarrega()
{
    grdconsulta()->setEnabled(true);
    LoadGridAEncerrar();
}

bool frmMovMPSCdf::finaliza(int linha)
{
    const ChaveEntrega chave{celula(linha, QStringLiteral("Aplicacao")), celula(linha, QStringLiteral("Produto")),
                             celula(linha, QStringLiteral("Revisao")), celula(linha, QStringLiteral("ContratualOrdem")),
                             celula(linha, QStringLiteral("Prioridade"))};
    try {
        FinalizaEntrega(ctx(), chave);
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroRegistroBloqueado)
            Aviso(kMsgRegistroBloqueado);
        else if (ErroEncerra(this, e))
            return false;
    }
    return true;
}

void frmMovMPSCdf::cmdEncerrar_Click()
{
    if (!ValidaParametros()) {
        txtInicial->setFocus();
        return;
    }
    if (plat::MsgBox(QStringLiteral("Deseja finalizar todas as entregas ? \n\r "), plat::Botoes::SimNao,
                     plat::Icone::Pergunta, QString(), plat::RespNao) != plat::RespSim ||
        grdconsulta()->linhas() < 2) {
        txtInicial->setFocus();
        return;
    }
    if (celula(1, QStringLiteral("Produto")).trimmed().isEmpty()) {
        Aviso(QStringLiteral("Não há entregas a finalizar."));
        txtInicial->setFocus();
        return;
    }
    {
        TravaLimparFim trava(this);
        Ampulheta a;
        grdconsulta()->setEnabled(false);
        cmdConsultar()->setEnabled(false);
        cmdEncerrar->setEnabled(false);
        // The rows of the last query, in the grid's order (the filters are not read again).
        for (int linha = 1; linha < grdconsulta()->linhas(); ++linha)
            if (!finaliza(linha))
                return;
        recarrega();
    }
    txtInicial->setFocus();
}

void frmMovMPSCdf::finalizaLinha(int linha)
{
    if (linha < 1 || linha >= grdconsulta()->linhas())
        return;
    if (!ValidaParametros())
        return;
    if (plat::MsgBox(QStringLiteral("Deseja finalizar esta entrega ? \n\r "), plat::Botoes::SimNao,
                     plat::Icone::Pergunta, QString(), plat::RespNao) != plat::RespSim)
        return;
    if (celula(linha, QStringLiteral("Aplicacao")).trimmed().isEmpty() ||
        celula(linha, QStringLiteral("Produto")).trimmed().isEmpty())
        return;
    TravaLimparFim trava(this);
    Ampulheta a;
    grdconsulta()->setEnabled(false);
    cmdConsultar()->setEnabled(false);
    cmdEncerrar->setEnabled(false);
    if (!finaliza(linha))
        return;
    recarrega();
}

void frmMovMPSCdf::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    cmdEncerrar->setEnabled(false);
    // "Contratual" without a query.
    optData[0]->setChecked(true);
    lblDataInicial->setText(QStringLiteral("Contratual"));
}

} // namespace qor
