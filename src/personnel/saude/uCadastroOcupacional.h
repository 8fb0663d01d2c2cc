#pragma once
// What the exam-type and clinic registers share: the toolbar ("&Novo", "&Salvar",
// "&Cancelar", "&Editar", "&Excluir", "&Fechar"), the list page "Listagem" and the detail
// page "Detalhe" with their tabs at the bottom, and the moves between browsing, inserting
// and editing. A register gives its list query, its detail page and its checked write.
#include "platform/db/DataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
namespace platform::ui {
class Grid;
}

class TCadastroOcupacional : public QDialog {
    Q_OBJECT
public:
    TCadastroOcupacional(QWidget* owner, const QString& titulo, const QString& rotuloLista);
    ~TCadastroOcupacional() override;

    platform::db::DataSet cdsLista;
    QTabWidget* pgcPadrao;
    QWidget* pnlDetalhe; // the register lays out its fields here
    platform::ui::Grid* grdLista;
    QPushButton* spdNovo;
    QPushButton* spdSalvar;
    QPushButton* spdCancelar;
    QPushButton* spdEditar;
    QPushButton* spdExcluir;
    QPushButton* spdFechar;

    bool editando() const { return m_modo != Modo::Navegando; }
    bool inserindo() const { return m_modo == Modo::Inserindo; }
    void spdNovoClick();
    void spdEditarClick();
    bool spdSalvarClick();
    void spdCancelarClick();
    void spdExcluirClick();

protected:
    // Loads the list (cdsLista) again and stands on the row of key `id` when given.
    void carregaLista(qint64 id = 0);
    // Shows the current row on the detail page (a new row when `novo`).
    virtual void mostraDetalhe(bool novo) = 0;
    virtual void habilitaCampos(bool editavel) = 0;
    // Checks and writes the row shown; returns its key, or 0 when refused (already told).
    virtual qint64 grava(qint64 id) = 0;
    // Asks and deletes the current row; false when nothing was deleted.
    virtual bool exclui(qint64 id) = 0;
    virtual QString campoChave() const = 0;
    void mostraPagina(int pagina);
    void reject() override;

private:
    enum class Modo { Navegando, Inserindo, Editando };
    Modo m_modo = Modo::Navegando;
    void atualizaBotoes();
};
