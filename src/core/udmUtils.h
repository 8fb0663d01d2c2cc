#pragma once
// TdmUtils (dmUtils): the import of a list from a plain text file, one item per line,
// into a dataset of the caller. Made after the login for the session (RegistraNucleo).
//
// ImportaConhecimentoHabilidade asks the caller's question (No ends silently), lets the
// user pick a ".txt" file (from the desktop folder), reads it as UTF-8 or, when it is not
// valid UTF-8, Windows-1252 (at most TamanhoMaximoArquivo bytes; a file with control
// bytes is refused naming the line, nothing added) and, for every line that is not
// blank, appends a record
// with Descricao = the trimmed line (cut to the column's 500 characters) and posts it:
// the caller's dataset rules (defaults, checks, sending after each post) apply to every
// line. A refused line stops the import there and is dropped; the lines before it stay.
// The controls showing the list stop painting while it runs and paint again however it
// ends.
#include "platform/GlobalInstance.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
namespace platform::db {
class DataSet;
}

class TdmUtils;
extern TdmUtils* dmUtils;

class TdmUtils : public QObject {
    Q_OBJECT
    platform::GlobalInstance<TdmUtils> m_global{dmUtils, this};

public:
    explicit TdmUtils(QObject* owner = nullptr);
    ~TdmUtils() override;

    static constexpr qint64 TamanhoMaximoArquivo = 1024 * 1024;
    static constexpr int TamanhoDescricao = 500;

    // Always false (callers ignore it). Controles: the widget that shows Cds (its painting
    // is held during the import), or null. A file that cannot be read raises its error.
    bool ImportaConhecimentoHabilidade(platform::db::DataSet& Cds, const QString& Msg, QWidget* Controles = nullptr);
};

// The open dialog of the import (title "Selecione um arquivo de texto", text files, the
// desktop folder); tests answer it instead (an empty answer is a cancel). An empty
// function restores the dialog.
using EscolhaArquivoTexto = std::function<QString(QWidget* parent)>;
void DefineEscolhaArquivoTexto(EscolhaArquivoTexto escolha);
