#pragma once
// "Adicionar Conhecimentos e Habilidades ": the knowledge items, specialist knowledge and
// skills a person holds, ticked in the wizard of the function (TfrmCHAAdd) with the person as
// owner (cha::DonoColaborador). What differs: the groups are always the session company's;
// the wizard only goes forward ("&Próxima Etapa" on steps 1 and 2, "&Finalizar" on step 3);
// step 3 has "Selecionar Todos" and "Remover Todos" over the skills listed (type "H" and the
// search text), each asked first and run in one transaction under the loading window: all
// written, or none and "Ocorreu um erro ao adicionar." / "Ocorreu um erro ao excluir.".
// The dialog stays on top of the other windows.
//   TfrmCHAAddCliente f(this, ColaboradorID);
//   f.exec();
#include "jobs/cha/ufrmCHAAdd.h"

class TfrmCHAAddCliente;
extern TfrmCHAAddCliente* frmCHAAddCliente;

class TfrmCHAAddCliente : public TfrmCHAAdd {
    Q_OBJECT
    platform::GlobalInstance<TfrmCHAAddCliente> m_globalCliente{frmCHAAddCliente, this};

public:
    TfrmCHAAddCliente(QWidget* AOwner, qint64 ColaboradorID);

    qint64 vColaboradorID() const { return DonoID(); }

    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverTodos;

    // The person-side names of the operations.
    bool InserirConhecimentoGenericoColaborador(qint64 ColaboradorID, qint64 GenericoCHAID)
    {
        return InserirConhecimentoGenerico(ColaboradorID, GenericoCHAID);
    }
    bool InserirConhecimentoEspecialistaColaborador(qint64 GenericoID, qint64 EspecialistaCHAID)
    {
        return InserirConhecimentoEspecialista(GenericoID, EspecialistaCHAID);
    }

    // Step 3's bulk commands over the skills listed.
    virtual void btnSelecionarTodosClick();
    virtual void btnRemoverTodosClick();

protected:
    void AtualizaNavegacao() override;

private:
    void emMassa(bool Selecionar);
};
