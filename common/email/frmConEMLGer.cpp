#include "common/email/frmConEMLGer.h"

#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/base/Textos.h"
#include "common/email/frmConsTextoVarEm.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Impressora.h"
#include "platform/Mensagens.h"
#include "platform/Processos.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }
const QString kDataFormato = QStringLiteral("Data inválida, formato incorreto");
const QString kHoraInvalida = QStringLiteral("Hora inválida. Corrija e tente novamente.");
const QString kHoraSemData = QStringLiteral("Para informar a hora deverá ser informada a data. Corrija e tente novamente.");
const QString kCaptionMenu = QStringLiteral("Consulta");

QString Digitos(const QString& t)
{
    QString r;
    for (const QChar ch : t)
        if (ch.isDigit())
            r += ch;
    return r;
}

// An hour box: empty, or HHMM from 0000 to 2359 (fewer digits zero-filled on the left).
bool ChecaHora(QLineEdit* hora, QLineEdit* data)
{
    const QString d = Digitos(hora->text());
    if (d.isEmpty())
        return true;
    if (DigitosData(data).isEmpty()) {
        Aviso(kHoraSemData);
        hora->setFocus();
        return false;
    }
    const QString h = d.rightJustified(4, QLatin1Char('0')).right(4);
    if (h.left(2).toInt() > 23 || h.right(2).toInt() > 59) {
        Aviso(kHoraInvalida);
        hora->setFocus();
        return false;
    }
    hora->setText(h.left(2) + QLatin1Char(':') + h.right(2));
    return true;
}

QString Celula(const LinhaConsulta& l, const char* campo) { return SemBrancosFim(l.texto(N(campo))); }

QString DataHoraTela(const LinhaConsulta& l)
{
    const QDateTime d = email::DataHoraLida(l.registros().campo(N("DATA")));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

} // namespace

frmConEMLGer::frmConEMLGer(Contexto& c, QWidget* pai)
    : FormConsulta(c, N("frmConEMLGer"), N("Consulta e-mails Enviados/Recebidos"), pai)
{
    resize(1000, 640);
    setProperty("qorDatasOpcionais", true);
    setWindowTitle(N("Consulta e-mails Enviados/Recebidos - ") + c.gMatricula.trimmed() + N(" (") +
                   c.gNomeEmpresa.trimmed() + N(") - ") + DataServidor(c).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::data(N("txtInicial"), N("Registro"), N("Informe a data inicial. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([](FormConsulta& f) { return ValidaDataFiltro(f.caixa(N("txtInicial")), kDataFormato); }),
        FiltroConsulta::data(N("txtFinal"), {}, N("Informe a data final. F2 - Consulta Calendário."))
            .f2(Fonte::calendario())
            .valida([](FormConsulta& f) {
                return ValidaDataFinalFiltro(f.caixa(N("txtInicial")), f.caixa(N("txtFinal")), kDataFormato,
                                             N("Data final deve ser maior ou igual a data inicial"));
            }),
        FiltroConsulta::texto(N("txtHoraInicio"), N("Hora"), 5, N("Informe a hora inicial se desejado."))
            .valida([](FormConsulta& f) { return ChecaHora(f.caixa(N("txtHoraInicio")), f.caixa(N("txtInicial"))); }),
        FiltroConsulta::texto(N("txtHoraFinal"), {}, 5, N("Informe a hora final se desejado."))
            .valida([](FormConsulta& f) {
                if (!ChecaHora(f.caixa(N("txtHoraFinal")), f.caixa(N("txtFinal"))))
                    return false;
                const QString hi = Digitos(f.caixa(N("txtHoraInicio"))->text()),
                              hf = Digitos(f.caixa(N("txtHoraFinal"))->text());
                const QString di = DigitosData(f.caixa(N("txtInicial"))), df = DigitosData(f.caixa(N("txtFinal")));
                if (!hi.isEmpty() && !hf.isEmpty() && !di.isEmpty() && di == df && hf < hi) {
                    Aviso(N("Hora inicial maior que hora final. Corrija e tente novamente."));
                    f.caixa(N("txtHoraFinal"))->setFocus();
                    return false;
                }
                return true;
            }),
        FiltroConsulta::texto(N("txtAssunto"), N("Assunto"), 55,
                              N("Informe o texto do assunto a consultar, informar % para determinar a seleção.")),
        FiltroConsulta::texto(N("txtMensagem"), N("Mensagem"), 55,
                              N("Informe o texto da mensagem a consultar, informar % para determinar a seleção.")),
        FiltroConsulta::texto(N("txtDe"), N("De"), 55, N("Informe o e-mail de envio, informar % para determinar a seleção.")),
        FiltroConsulta::texto(N("txtPara"), N("Para/Cc/Cco"), 55,
                              N("Informe o e-mail para envio (Para/Cc/Cco), informar % para determinar a seleção.")),
    };
    d.validaFiltros = [](FormConsulta& f) { return static_cast<frmConEMLGer&>(f).validaConsultaEmail(); };
    auto texto = [](const char* titulo, const char* campo) {
        const QString k = N(campo);
        return ColunaConsulta::texto(N(titulo), k).texto([k](const LinhaConsulta& l) { return SemBrancosFim(l.texto(k)); });
    };
    auto anexo = [](const char* campo) {
        const QString k = N(campo);
        return ColunaConsulta::texto(N("Anexo"), k).texto([k](const LinhaConsulta& l) {
            return SemBrancosFim(email::DesdobraBarras(l.texto(k)));
        });
    };
    auto chave = [](const char* campo) { return ColunaConsulta::chave(N(campo)); };
    d.colunas = {
        ColunaConsulta::texto(N("RE/EN"), N("TIPO")).texto([](const LinhaConsulta& l) { return l.texto(N("TIPO")).trimmed(); }),
        texto("De/Para", "PARAM1"),
        texto("Assunto", "ASSUNTO"),
        ColunaConsulta::texto(N("Enviado/Recebido em"), N("DATA"), AlinCentro).texto(DataHoraTela).ordenadaPor(N("DataOrdem")),
        texto("Documento", "DOCUMENTO"),
        texto("Número", "NUMERO"),
        texto("Copia Oculta/Para", "PARAM2"),
        texto("Copia", "COPIA"),
        anexo("ANEXO1"),
        anexo("ANEXO2"),
        ColunaConsulta::chave(N("DATA")).comNome(N("DataOrdem")).texto([](const LinhaConsulta& l) {
            const QDateTime d = email::DataHoraLida(l.registros().campo(N("DATA")));
            return d.isValid() ? d.toString(QStringLiteral("yyyyMMddHHmm")) : QString();
        }),
        chave("K_DE"), chave("K_DENOME"), chave("K_ASSUNTO"), chave("K_DOCUMENTO"), chave("K_NUMERO"), chave("K_PARA"),
        chave("K_PARANOME"), chave("K_COPIA"), chave("K_COPIAESC"), chave("K_ANEXO1"), chave("K_ANEXO2"),
        ColunaConsulta::chave(N("K_DATAEFE")).texto([](const LinhaConsulta& l) {
            const QDateTime d = email::DataHoraLida(l.registros().campo(N("K_DATAEFE")));
            return d.isValid() ? d.toString(QStringLiteral("ddMMyyyyHHmmss")) : N("00000000000000");
        }),
    };
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = N("Consultando conforme parâmetros solicitados. Selecione a coluna para ordenação, o anexo para consulta "
                    "ou outros campos para o corpo da mensagem. F2-Copia seleção");
    d.relatorio.captionMenu = kCaptionMenu;
    d.relatorio.tituloDe = [this](const FormConsulta&) { return tituloRelatorio(); };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) { return filtroRelatorio(); };
    d.relatorio.titulosDe = [this](const FormConsulta&) { return titulosRelatorio(); };
    d.relatorio.linhas = [this](const FormConsulta&, int linha) { return linhasRelatorio(linha); };
    d.relatorio.reserva = 8;
    d.relatorio.reservaContinuacao = 2;
    declara(std::move(d));
    cmdGeraArq()->hide();

    auto* quadro = new QGroupBox(N("Mensagens"), this);
    auto* lq = new QHBoxLayout(quadro);
    chkEnviadas = new QCheckBox(N("Enviadas "), quadro);
    chkEnviadas->setObjectName(N("chkConcluido0"));
    chkRecebidas = new QCheckBox(N("Recebidas "), quadro);
    chkRecebidas->setObjectName(N("chkConcluido1"));
    for (QCheckBox* b : {chkEnviadas, chkRecebidas}) {
        b->setChecked(true);
        lq->addWidget(b);
        campo(b, N("Selecione o status de email"), [this] {
            if (emValidacao())
                return true;
            if (!chkEnviadas->isChecked() && !chkRecebidas->isChecked()) {
                Aviso(N("Pelo menos um status de email deverá ser escolhido"));
                chkEnviadas->setFocus();
                return false;
            }
            if (cmdImprimir()->isEnabled() || cmdConsultar()->isEnabled())
                cmdConsultar_Click();
            return false;
        });
        connect(b, &QCheckBox::clicked, this, [this] {
            if (!chkEnviadas->isChecked() && !chkRecebidas->isChecked()) {
                Aviso(N("Pelo menos um status de email deverá ser escolhido"));
                chkEnviadas->setFocus();
                return;
            }
            if (consultou() && (cmdImprimir()->isEnabled() || cmdConsultar()->isEnabled()))
                cmdConsultar_Click();
        });
    }
    lq->addStretch(1);
    // The period on one line: "Registro" date "Hora" hour "até" date "Hora" hour; the kinds of
    // message under it, over the text filters.
    QGridLayout* g = filtros();
    QLineEdit* datas[] = {caixa(N("txtInicial")), caixa(N("txtHoraInicio")), caixa(N("txtFinal")), caixa(N("txtHoraFinal"))};
    QLabel* rotuloHora = nullptr;
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == datas[1])
            rotuloHora = l;
    for (QWidget* w : datas)
        g->removeWidget(w);
    if (rotuloHora)
        g->removeWidget(rotuloHora);
    else
        rotuloHora = new QLabel(N("Hora"), this);
    auto* ate = new QLabel(N("até"), this);
    ate->setObjectName(N("lblAte"));
    ate->setBuddy(datas[2]);
    auto* horaFinal = new QLabel(N("Hora"), this);
    horaFinal->setObjectName(N("lblHoraFinal"));
    horaFinal->setBuddy(datas[3]);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(datas[0]);
    periodo->addSpacing(8);
    periodo->addWidget(rotuloHora);
    periodo->addWidget(datas[1]);
    periodo->addSpacing(8);
    periodo->addWidget(ate);
    periodo->addWidget(datas[2]);
    periodo->addSpacing(8);
    periodo->addWidget(horaFinal);
    periodo->addWidget(datas[3]);
    periodo->addStretch(1);
    g->addLayout(periodo, 0, 1, 1, 2);
    g->addWidget(quadro, 1, 1, 1, 1, Qt::AlignLeft);
    connect(grdconsulta(), &Grade::cliqueCabecalho, this, &frmConEMLGer::ordena);
    connect(grdconsulta(), &Grade::duploClique, this, &frmConEMLGer::abre);
}

email::FiltroEmail frmConEMLGer::filtro() const
{
    email::FiltroEmail f;
    f.dataInicial = DigitosData(caixa(N("txtInicial")));
    f.dataFinal = DigitosData(caixa(N("txtFinal")));
    f.horaInicial = Digitos(caixa(N("txtHoraInicio"))->text());
    f.horaFinal = Digitos(caixa(N("txtHoraFinal"))->text());
    f.enviadas = chkEnviadas->isChecked();
    f.recebidas = chkRecebidas->isChecked();
    f.assunto = caixa(N("txtAssunto"))->text();
    f.mensagem = caixa(N("txtMensagem"))->text();
    f.de = caixa(N("txtDe"))->text();
    f.para = caixa(N("txtPara"))->text();
    return f;
}

bool frmConEMLGer::validaConsultaEmail()
{
    for (const char* n : {"txtAssunto", "txtMensagem", "txtDe", "txtPara"}) {
        QString t = caixa(N(n))->text();
        caixa(N(n))->setText(TiraApostrofo(t));
    }
    if (!validaCampos())
        return false;
    if (!chkEnviadas->isChecked() && !chkRecebidas->isChecked()) {
        Aviso(N("Pelo menos um status de email deverá ser escolhido"));
        chkEnviadas->setFocus();
        return false;
    }
    return true;
}

void frmConEMLGer::executaConsulta()
{
    Contexto& c = ctx();
    // A user without an address (or a blank one) has no mail to list.
    email_ = email::EmailDoUsuario(c);
    if (email_.isEmpty()) {
        Aviso(N("Não existe e-mail cadastrado para o usuário"));
        return;
    }
    enviadasAoConsultar_ = chkEnviadas->isChecked();
    recebidasAoConsultar_ = chkRecebidas->isChecked();
    Grade& g = *grdconsulta();
    const bool listou = carregaDeclarada(g, email::SqlConsultaEmail(c, filtro(), email_), false);
    for (int col : {0, 1, 3, 6})
        g.setTexto(0, col, titulos(col));
    g.setLinhasFixas(1);
    g.setCelulaAtual(1, 0);
    g.setEnabled(true);
    g.show();
    g.setFocus();
    cmdImprimir()->setEnabled(listou);
    if (listou)
        habilitaDados(true);
}

QString frmConEMLGer::titulos(int coluna) const
{
    const bool ambos = enviadasAoConsultar_ && recebidasAoConsultar_;
    switch (coluna) {
    case 0:
        return ambos ? N("RE/EN") : recebidasAoConsultar_ ? N("RE") : N("EN");
    case 1:
        return ambos ? N("De/Para") : recebidasAoConsultar_ ? N("De") : N("Para");
    case 3:
        return ambos ? N("Enviado/Recebido em") : recebidasAoConsultar_ ? N("Recebido em") : N("Enviado em");
    case 6:
        return ambos ? N("Copia Oculta/Para") : recebidasAoConsultar_ ? N("Para") : N("Copia Oculta");
    }
    return QString();
}

void frmConEMLGer::ordena(int coluna)
{
    const DefinicaoConsulta* d = definicao();
    if (!d || coluna < 0 || coluna >= d->colunas.size() || d->colunas[coluna].oculta)
        return;
    const QString& por = d->colunas[coluna].ordenaPor;
    grdconsulta()->ordena(por.isEmpty() ? coluna : colunaDe(por), alterna_);
    alterna_ = !alterna_;
}

email::ChaveEmail frmConEMLGer::chave(int linha) const
{
    email::ChaveEmail k;
    auto cel = [&](const char* n) { return celula(linha, N(n)); };
    k.de = cel("K_DE");
    k.deNome = cel("K_DENOME");
    k.assunto = cel("K_ASSUNTO");
    k.documento = cel("K_DOCUMENTO");
    k.numero = cel("K_NUMERO");
    k.para = cel("K_PARA");
    k.paraNome = cel("K_PARANOME");
    k.copia = cel("K_COPIA");
    k.copiaOculta = cel("K_COPIAESC");
    k.anexo1 = cel("K_ANEXO1");
    k.anexo2 = cel("K_ANEXO2");
    k.dataEfe = cel("K_DATAEFE");
    return k;
}

bool frmConEMLGer::abreAnexo(const QString& caminho)
{
    const QString arquivo = email::CaminhoAnexo(caminho);
    const QFileInfo fi(arquivo);
    // Only an existing regular file, handed to the desktop's opener as one argument.
    if (arquivo.isEmpty() || !fi.exists() || !fi.isFile() || !plat::AbreDocumento(fi.absoluteFilePath())) {
        plat::MsgBox(N("Anexo do email se encontra em local inválido, verifique e corrija."), plat::Botoes::Ok);
        return false;
    }
    return true;
}

void frmConEMLGer::abre(int linha, int coluna)
{
    Grade& g = *grdconsulta();
    if (linha <= 0 || linha >= g.linhas() || celula(linha, N("TIPO")).isEmpty())
        return;
    if (coluna == 8 || coluna == 9) {
        const QString t = g.texto(linha, coluna);
        if (!t.trimmed().isEmpty())
            abreAnexo(t);
        return;
    }
    Contexto& c = ctx();
    c.gTituloConsulta = N("Consulte o corpo da mensagem");
    MostraTextoConsulta(c, c.gTituloConsulta, email::SqlCorpoEmail(c, chave(linha)), this);
}

void frmConEMLGer::limpaFiltros()
{
    FormConsulta::limpaFiltros();
    chkEnviadas->setChecked(true);
    chkRecebidas->setChecked(true);
    cmdImprimir()->setEnabled(false);
}

namespace {
QString Periodo(const QString& data, const QString& hora)
{
    const QString h = hora.isEmpty() ? N("0000") : hora.rightJustified(4, QLatin1Char('0'));
    return data.left(2) + N("/") + data.mid(2, 2) + N("/") + data.mid(4, 4) + N(" ") + h.left(2) + N(":") + h.right(2);
}
} // namespace

QString frmConEMLGer::tituloRelatorio() const
{
    if (enviadasAoConsultar_ && recebidasAoConsultar_)
        return N("E-MAILS ENVIADOS E RECEBIDOS");
    return recebidasAoConsultar_ ? N("E-MAILS RECEBIDOS") : N("E-MAILS ENVIADOS");
}

QString frmConEMLGer::filtroRelatorio() const
{
    const email::FiltroEmail f = filtro();
    QString periodo;
    if (!f.dataInicial.isEmpty() && !f.dataFinal.isEmpty())
        periodo = N("REGISTRO DE: ") + Periodo(f.dataInicial, f.horaInicial) + N(" ATÉ ") + Periodo(f.dataFinal, f.horaFinal);
    else if (!f.dataInicial.isEmpty())
        periodo = N("REGISTRO A PARTIR DE: ") + Periodo(f.dataInicial, f.horaInicial);
    else if (!f.dataFinal.isEmpty())
        periodo = N("REGISTRO ATÉ: ") + Periodo(f.dataFinal, f.horaFinal);
    else
        periodo = N("TODOS OS REGISTRO");
    QString por = N("SELECIONADO POR");
    bool algum = false;
    for (auto [t, nome] : {std::pair{f.de, " DE "}, std::pair{f.para, " PARA "}, std::pair{f.assunto, " ASSUNTO "},
                           std::pair{f.mensagem, " MENSAGEM "}})
        if (!t.trimmed().isEmpty()) {
            por += N(nome);
            algum = true;
        }
    if (!algum)
        por += QLatin1Char(' ');
    QString l;
    Coloca(l, 1, periodo);
    Coloca(l, 78, por);
    return l;
}

QStringList frmConEMLGer::titulosRelatorio() const
{
    const bool ambos = enviadasAoConsultar_ && recebidasAoConsultar_;
    QString t1, t2;
    Coloca(t1, 4, ambos ? N("DE/PARA") : recebidasAoConsultar_ ? N("DE") : N("PARA"));
    Coloca(t1, 75, N("ASSUNTO"));
    Coloca(t2, 12, ambos ? N("COPIA OCULTA/PARA") : recebidasAoConsultar_ ? N("PARA") : N("COPIA OCULTA"));
    Coloca(t2, 138, ambos ? N("RECEBIDO/ENVIADO") : recebidasAoConsultar_ ? N("RECEBIDO") : N("ENVIADO"));
    return {t1, t2};
}

QStringList frmConEMLGer::linhasRelatorio(int l) const
{
    const Grade& g = *grdconsulta();
    bool vazia = true;
    for (int col = 0; col <= 7; ++col)
        vazia = vazia && g.texto(l, col).trimmed().isEmpty();
    if (vazia)
        return {};
    QStringList linhas;
    // A long text goes on under its column, a part of its width on each line.
    const auto continua = [&linhas](int coluna, const QString& t, int largura, int limite) {
        for (int i = largura; i < t.size() && i < limite; i += largura) {
            QString x;
            Coloca(x, coluna, t.mid(i, largura));
            linhas << x;
        }
    };
    const QString para = g.texto(l, 1), oculta = g.texto(l, 6), copia = g.texto(l, 7);
    QString l1;
    Coloca(l1, 1, g.texto(l, 0).left(2));
    Coloca(l1, 4, para.left(70));
    Coloca(l1, 75, g.texto(l, 2).left(80));
    linhas << l1;
    continua(4, para, 70, static_cast<int>(para.size()));
    QString l2;
    Coloca(l2, 12, oculta.left(125));
    Coloca(l2, 138, g.texto(l, 3));
    linhas << l2;
    continua(12, oculta, 125, 250);
    if (!copia.trimmed().isEmpty()) {
        QString l3;
        Coloca(l3, 1, N("    COPIA  "));
        Coloca(l3, 12, copia.left(125));
        linhas << l3;
        continua(12, copia, 125, 250);
    }
    if (!g.texto(l, 4).trimmed().isEmpty() || !g.texto(l, 5).trimmed().isEmpty()) {
        QString d;
        Coloca(d, 12, N("DOCUMENTO: ") + g.texto(l, 4) + N(" NÚMERO: ") + g.texto(l, 5));
        linhas << d;
    }
    for (int col : {8, 9})
        if (!g.texto(l, col).trimmed().isEmpty()) {
            QString la;
            Coloca(la, 1, N("    ANEXO  "));
            Coloca(la, 12, g.texto(l, col).left(144));
            linhas << la;
        }
    linhas << QString();
    return linhas;
}

void frmConEMLGer::imprime()
{
    if (!validaConsultaEmail()) {
        cmdFim()->setFocus();
        return;
    }
    FormConsulta::imprime();
}

} // namespace qor
