/*
 * Provides the common frame of the occupational registers: a button bar over two tabs, a list and
 * a detail page whose fields are left to the concrete dialog. Editing is governed by m_modo, which
 * the button handlers change before they refresh the buttons and fields. Saving hands the record
 * to grava and deleting hands its key to exclui; on success the list is reloaded. Closing the
 * dialog or leaving the detail tab while a row is being written goes through the same save, and a
 * refused save stops the move.
 */
#include "personnel/saude/uCadastroOcupacional.h"

#include "core/udm.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"
#include "platform/ui/TabGuard.h"
#include "platform/ui/Teardown.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::ui::Mensagem;

namespace {
constexpr int PaginaListagemCadastroOcupacional = 0;
constexpr int PaginaDetalheCadastroOcupacional = 1;
} // namespace

// Only the frame is built: pnlDetalhe stays empty and the list isn't loaded, so carregaLista has
// to be called once the dataset has its query.
TCadastroOcupacional::TCadastroOcupacional(QWidget* owner, const QString& titulo, const QString& rotuloLista)
    : QDialog(owner), cdsLista(dm->sqlConnMSSQL(), this)
{
    setWindowTitle(titulo);
    cdsLista.setObjectName(QStringLiteral("cdsLista"));
    auto* barra = new QHBoxLayout;
    auto botao = [this, barra](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        barra->addWidget(b);
        return b;
    };
    spdNovo = botao("spdNovo", QStringLiteral("&Novo"));
    spdSalvar = botao("spdSalvar", QStringLiteral("&Salvar"));
    spdCancelar = botao("spdCancelar", QStringLiteral("&Cancelar"));
    spdEditar = botao("spdEditar", QStringLiteral("&Editar"));
    spdExcluir = botao("spdExcluir", QStringLiteral("&Excluir"));
    barra->addStretch();
    spdFechar = botao("spdFechar", QStringLiteral("&Fechar"));

    pgcPadrao = new QTabWidget(this);
    pgcPadrao->setObjectName(QStringLiteral("pgcPadrao"));
    pgcPadrao->setTabPosition(QTabWidget::South);
    auto* tabLista = new QWidget;
    tabLista->setObjectName(QStringLiteral("tabLista"));
    auto* rotulo = new QLabel(rotuloLista, tabLista);
    QFont negrito = rotulo->font();
    negrito.setBold(true);
    rotulo->setFont(negrito);
    grdLista = new platform::ui::Grid(tabLista);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    auto* ll = new QVBoxLayout(tabLista);
    ll->addWidget(rotulo);
    ll->addWidget(grdLista, 1);
    pgcPadrao->addTab(tabLista, QStringLiteral("Listagem"));
    pnlDetalhe = new QWidget;
    pnlDetalhe->setObjectName(QStringLiteral("pnlDetalhe"));
    pgcPadrao->addTab(pnlDetalhe, QStringLiteral("Detalhe"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(pgcPadrao, 1);

    connect(spdNovo, &QPushButton::clicked, this, &TCadastroOcupacional::spdNovoClick);
    connect(spdEditar, &QPushButton::clicked, this, &TCadastroOcupacional::spdEditarClick);
    connect(spdSalvar, &QPushButton::clicked, this, [this] { spdSalvarClick(); });
    connect(spdCancelar, &QPushButton::clicked, this, &TCadastroOcupacional::spdCancelarClick);
    connect(spdExcluir, &QPushButton::clicked, this, &TCadastroOcupacional::spdExcluirClick);
    connect(spdFechar, &QPushButton::clicked, this, [this] {
        if (!editando() || spdSalvarClick())
            accept();
    });
    connect(&cdsLista, &platform::db::DataSet::currentChanged, this, [this] {
        // While a row is being written, a change of the list's current row must not refill the
        // fields, or the typed values would be lost.
        if (!editando())
            mostraDetalhe(false);
        atualizaBotoes();
    });
    // The detail page only while the list has rows (or a new row is being written).
    platform::ui::onUserTabChange(
        pgcPadrao,
        [this](int, int para) {
            if (para == PaginaDetalheCadastroOcupacional)
                return editando() || !cdsLista.isEmpty();
            // Going back to the list saves the row; if the save is refused, false keeps the user
            // on the detail page.
            return !editando() || spdSalvarClick();
        },
        [](int) {});
}

TCadastroOcupacional::~TCadastroOcupacional()
{
    // cdsLista has this dialog as its parent but is a member, so it must be left out of the
    // deletion. The widgets go while it still exists.
    platform::ui::deleteChildrenExcept(this, {&cdsLista});
}

// Reloads the company's rows and, given a key above 0, returns to that row. A failure is shown to
// the user, and the fields and buttons are refreshed all the same.
void TCadastroOcupacional::carregaLista(qint64 id)
{
    try {
        cdsLista.close();
        cdsLista.setParam(QStringLiteral("EmpresaID"), dm->EmpresaID);
        cdsLista.open();
        if (id > 0)
            cdsLista.locate(campoChave(), id);
        grdLista->adjustColumnWidths();
    } catch (const std::exception& e) {
        Mensagem::aviso(e, this);
    }
    mostraDetalhe(false);
    atualizaBotoes();
}

void TCadastroOcupacional::atualizaBotoes()
{
    // After a failed load the dataset may be closed, hence the isOpen() test before asking for
    // rows.
    const bool temLinha = cdsLista.isOpen() && !cdsLista.isEmpty();
    spdNovo->setEnabled(!editando());
    spdEditar->setEnabled(!editando() && temLinha);
    spdExcluir->setEnabled(!editando() && temLinha);
    spdSalvar->setEnabled(editando());
    spdCancelar->setEnabled(editando());
    habilitaCampos(editando());
}

void TCadastroOcupacional::mostraPagina(int pagina)
{
    pgcPadrao->setCurrentIndex(pagina);
}

void TCadastroOcupacional::spdNovoClick()
{
    // The mode comes first because atualizaBotoes enables the fields according to it.
    m_modo = Modo::Inserindo;
    mostraPagina(PaginaDetalheCadastroOcupacional);
    atualizaBotoes();
    mostraDetalhe(true);
}

void TCadastroOcupacional::spdEditarClick()
{
    if (cdsLista.isEmpty())
        return;
    m_modo = Modo::Editando;
    mostraPagina(PaginaDetalheCadastroOcupacional);
    atualizaBotoes();
    mostraDetalhe(false);
}

bool TCadastroOcupacional::spdSalvarClick()
{
    if (!editando())
        return true;
    // A key of 0 asks grava for a new record; otherwise the current row's key is passed.
    const qint64 id = grava(inserindo() ? 0 : cdsLista.value(campoChave()).toLongLong());
    // No positive key means that nothing was saved: the mode is left as it is, so the user can
    // correct the entry and try again.
    if (id <= 0) {
        mostraPagina(PaginaDetalheCadastroOcupacional);
        return false;
    }
    // Editing ends before the reload, so that the list's row changes refresh the detail page
    // again.
    m_modo = Modo::Navegando;
    carregaLista(id);
    mostraPagina(PaginaListagemCadastroOcupacional);
    return true;
}

void TCadastroOcupacional::spdCancelarClick()
{
    // Once the mode is back to browsing, the detail page is refreshed and the abandoned input is
    // no longer pending.
    m_modo = Modo::Navegando;
    mostraDetalhe(false);
    atualizaBotoes();
    mostraPagina(PaginaListagemCadastroOcupacional);
}

void TCadastroOcupacional::spdExcluirClick()
{
    if (editando() || cdsLista.isEmpty())
        return;
    // False means that the record wasn't deleted, so the list stays as it is.
    if (!exclui(cdsLista.value(campoChave()).toLongLong()))
        return;
    carregaLista();
    mostraPagina(PaginaListagemCadastroOcupacional);
}

void TCadastroOcupacional::reject()
{
    // Esc and the close box close as "Fechar": a row being written is saved first.
    if (editando() && !spdSalvarClick())
        return;
    QDialog::reject();
}
