#pragma once
// The file commands of the page "Funções e Atribuições": text import and export of the
// family's functions ("Funções") and of the function's responsibilities
// ("Responsabilidade"), and "Exportar para Excel" of the selected function. The page creates
// it and asks it to enable its commands (atualizaAcoes).
#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TfraOcupacaoFuncoes;
namespace platform::db {
class DataSet;
}
namespace platform::ui {
class Grid;
}
class TfrmOcupacao;

class TComandosArquivoFuncoes : public QObject {
    Q_OBJECT
public:
    TComandosArquivoFuncoes(TfraOcupacaoFuncoes& pagina, TfrmOcupacao& editor);

    // The file dialogs (open when salvar is false; a save dialog asks before overwriting);
    // tests answer them instead. An empty answer is a cancel.
    using EscolhaArquivo = std::function<QString(QWidget* parent, bool salvar, const QString& proposto, const QString& filtro)>;
    static void DefineEscolhaArquivo(EscolhaArquivo escolha);

    void ImportarFuncoes();
    void ExportarFuncoes();
    void ImportarAtividades();
    void ExportarAtividades();
    void ExportarExcel();
    void atualizaAcoes();

private:
    void importa(platform::db::DataSet& lista, const QString& chave, const QString& campo,
                 const std::function<void(const QStringList&, const QStringList&)>& grava);
    void exporta(platform::db::DataSet& lista, platform::ui::Grid* grade, const QString& campo, const QString& proposto);
    QString nomeFamilia() const;
    QString escolhe(bool salvar, const QString& proposto, const QString& filtro) const;
    void ofereceAbrir(const QString& arquivo);

    TfraOcupacaoFuncoes& m_pagina;
    TfrmOcupacao& m_editor;
};
