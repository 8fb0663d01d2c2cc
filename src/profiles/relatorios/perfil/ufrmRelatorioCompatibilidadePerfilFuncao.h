#pragma once
// "Compatibilidade Perfil com Função": prints, while it is created, a person's compatibility
// with one function (RelatorioCompatibilidadePerfilFuncao.h) to the report preview; it is
// never shown and the caller releases it at once. Failures are shown in an "Aviso" box and
// nothing prints. Screens call ImprimeCompatibilidadePerfilFuncao instead of making it.
#include "platform/GlobalInstance.h"
#include "platform/report/Preview.h"

#include <QDialog>
#include <QPointer>


class TfrmRelatorioCompatibilidadePerfilFuncao;
extern TfrmRelatorioCompatibilidadePerfilFuncao* frmRelatorioCompatibilidadePerfilFuncao;

class TfrmRelatorioCompatibilidadePerfilFuncao : public QDialog {
    Q_OBJECT
    platform::GlobalInstance<TfrmRelatorioCompatibilidadePerfilFuncao> m_global{frmRelatorioCompatibilidadePerfilFuncao, this};

public:
    TfrmRelatorioCompatibilidadePerfilFuncao(QWidget* owner, int ColaboradorID, int EmpresaID, int AreaAtividadeID);
    ~TfrmRelatorioCompatibilidadePerfilFuncao() override;

    const int vColaboradorID;
    const int vEmpresaID;
    const int vAreaAtividadeID;

    // The preview the report went to; null when nothing printed.
    platform::report::PreviewWindow* previa() const { return m_previa; }

private:
    QPointer<platform::report::PreviewWindow> m_previa;
};
