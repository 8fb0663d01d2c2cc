#pragma once
// "Itens para Folha de Pagamento": the company's pay-item catalogue (its own items and the
// shared standard items, which are listed but not changed here) and, in pick mode, the
// list from which an item becomes a line of a payslip.
#include "personnel/folha/CalculoFolha.h"
#include "platform/GlobalInstance.h"
#include "platform/db/DataSet.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmFolhaPagamentoCodigos;
}

class TfrmFolhaPagamentoCodigos;
extern TfrmFolhaPagamentoCodigos* frmFolhaPagamentoCodigos;

class TfrmFolhaPagamentoCodigos : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmFolhaPagamentoCodigos> m_global{frmFolhaPagamentoCodigos, this};

public:
    using Insercao = std::function<void(const folha::LinhaFolha&)>;

    // ModoPesquisa: a double click inserts the item as a line of the payslip (through
    // `insere` when given, else through dmFolhaPagamento).
    TfrmFolhaPagamentoCodigos(QWidget* owner, bool ModoPesquisa, qint64 FolhaPagamentoID, Insercao insere = {});
    ~TfrmFolhaPagamentoCodigos() override;

    platform::db::DataSet cdsItens;

    void spdNovoClick();
    void spdEditarClick();
    bool spdSalvarClick();
    void spdCancelarClick();
    void spdExcluirClick();
    void spdFecharClick();
    void grdItensDblClick();
    bool editando() const { return m_modo != Modo::Navegando; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    enum class Modo { Navegando, Inserindo, Editando };

    std::unique_ptr<Ui::TfrmFolhaPagamentoCodigos> ui;
    bool m_modoPesquisa;
    qint64 m_folhaPagamentoID;
    Insercao m_insere;
    Modo m_modo = Modo::Navegando;
    qint64 m_itemEditado = 0;

    void carregaLista(const QString& descricao = {});
    void mostraDetalhe();
    void atualizaBotoes();
    bool itemCompartilhado() const;
    void mostraPagina(int pagina);
};
