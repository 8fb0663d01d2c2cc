#pragma once
// The one editor of a company's bank accounts (EmpresaBanco), used by the company record
// and by the branches: the accounts' grid, the bank, agency, account and note of the
// selected one, and the buttons of the form's four bank actions. Each form keeps its own
// datasets, actions and message texts; the editor brings the rules they share:
//   - a new account belongs to the company the form names (and the cursor goes to the bank);
//   - before a post: a bank, an agency and an account number, in that order, each refusal
//     with the form's text in a box "Atenção" and the cursor on the field;
//   - before a delete: the form's question (No keeps the account);
//   - after a post: the change is sent at once and the list read again; after a delete,
//     sent at once. A failure is shown in a box "Aviso" and stays pending.
// The accounts' dataset declares the lookup "lkBanco" (Banco.Nome) before it opens.
//
//   auto* contas = new TfraEmpresaBanco(ui->pnlBancos);
//   contas->Liga(cdsEmpresaBanco, cdsBanco, {"Nome do Banco", "Agência", "Conta"}, mensagens,
//                [] { return QVariant(dm->EmpresaID); });
//   contas->MostraAcoes({actNovoBanco, actSalvarBanco, actCancelarBanco, actExcluirBanco});
//   LigaAcoesBanco({actNovoBanco, actSalvarBanco, actCancelarBanco, actExcluirBanco}, cdsEmpresaBanco, this);
// Two editors may show one dataset (the branch list and the branch dialog): the rules
// belong to the editor bound last, and go back to the previous one when it is destroyed.
#include "platform/db/DataSet.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfraEmpresaBanco;
}
class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
namespace platform::ui {
class FieldBinder;
class Grid;
}

struct MensagensBanco {
    QString semBanco;
    QString semAgencia;
    QString semConta;
    // The delete question for the current account (caption "Atenção", No the default).
    std::function<QString(const platform::db::DataSet& Contas)> perguntaExclusao;
};

struct AcoesBanco {
    QAction* novo = nullptr;
    QAction* salvar = nullptr;
    QAction* cancelar = nullptr;
    QAction* excluir = nullptr;
};

// Runs the dataset commands of the four actions on the accounts: insert, post, cancel,
// delete. A refusal of a hook stays silent when it was already shown; other errors are
// shown in a box "Aviso". AntesDeInserir (when given) runs first and may refuse the new
// account by answering false. Connect once per form.
void LigaAcoesBanco(const AcoesBanco& Acoes, platform::db::DataSet& Contas, QWidget* Form,
                    std::function<bool()> AntesDeInserir = {});

class TfraEmpresaBanco : public QWidget {
    Q_OBJECT
public:
    explicit TfraEmpresaBanco(QWidget* parent = nullptr);
    ~TfraEmpresaBanco() override;

    // Shows and edits Contas with the banks of Bancos (both owned by the form); the grid's
    // three columns get the given titles. EmpresaDaNovaConta answers the company of a new
    // account (null refuses the insert).
    void Liga(platform::db::DataSet& Contas, platform::db::DataSet& Bancos, const QStringList& Titulos,
              MensagensBanco Mensagens, std::function<QVariant()> EmpresaDaNovaConta);
    // The form's actions on the editor's buttons (hidden with them).
    void MostraAcoes(const AcoesBanco& Acoes);

    platform::ui::Grid* grdBanco;
    QComboBox* dblkBanco;
    QLineEdit* dbedtAgencia;
    QLineEdit* dbedtContaCorrente;
    QPlainTextEdit* dbmObservacaoBanco;

private:
    struct Ganchos {
        platform::db::DataSet::Hook novo, antesGravar, antesExcluir, aposGravar, aposExcluir;
    };
    void instalaGanchos();
    void ValidaBanco(platform::db::DataSet& Contas);

    std::unique_ptr<Ui::TfraEmpresaBanco> ui;
    platform::db::DataSet* m_contas = nullptr;
    platform::ui::FieldBinder* m_campos = nullptr;
    MensagensBanco m_mensagens;
    std::function<QVariant()> m_empresaNova;
    Ganchos m_anteriores;   // the hooks found when bound, given back on destruction
};
