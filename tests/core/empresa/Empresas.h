#pragma once
// What the company and branch tests share: the employee fixture (a session company with one
// branch and three people there, a twin company that must never show), typing into
// widgets, answering a modal dialog and reading rows back.
#include "support/AcessoLogin.h"
#include "support/Colaboradores.h"

#include "platform/ui/Mensagem.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kvtest {

class EmpresasTest : public ColaboradoresTest {
protected:
    // Empties the edit, then types the text key by key (masks and validators apply).
    static void escreve(QLineEdit* edit, const QString& texto)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->setCursorPosition(0);
        digitaTeclas(edit, texto);
    }

    // Runs f on the modal dialog that the next call opens, once it is shown.
    static void naJanelaModal(std::function<void(QWidget*)> f)
    {
        QTimer::singleShot(0, qApp, [f] {
            QWidget* janela = QApplication::activeModalWidget();
            ASSERT_NE(janela, nullptr);
            f(janela);
        });
    }

    QVariant daEmpresa(const char* coluna, int id)
    {
        return db().scalar(QStringLiteral("select %1 from Empresa where EmpresaID = :e").arg(QString::fromLatin1(coluna)), {{"e", id}});
    }

    int bancoID(const char* numero)
    {
        return db().scalar(QStringLiteral("select BancoID from Banco where Numero = :n"), {{"n", QString::fromLatin1(numero)}}).toInt();
    }

    QString nomeBanco(int banco)
    {
        return db().scalar(QStringLiteral("select Nome from Banco where BancoID = :b"), {{"b", banco}}).toString();
    }

    int conta(int empresa, int banco, const QString& agencia, const QString& numero)
    {
        return int(db().insertReturningId(QStringLiteral("EmpresaBanco"), QStringLiteral("EmpresaBancoID"),
                                          {{"EmpresaID", empresa}, {"BancoID", banco}, {"Agencia", agencia}, {"ContaCorrente", numero}}));
    }

    int contasDe(int empresa)
    {
        return db().scalar(QStringLiteral("select count(*) from EmpresaBanco where EmpresaID = :e"), {{"e", empresa}}).toInt();
    }

    // A JPEG picture padded to exactly the given size (decoders stop at its end marker).
    static QByteArray jpeg(qint64 tamanho)
    {
        QImage imagem(250, 60, QImage::Format_RGB32);
        imagem.fill(QColor(0x2f, 0x6d, 0xb5));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "JPG", 80);
        if (bytes.size() < tamanho)
            bytes.append(QByteArray(int(tamanho - bytes.size()), '\0'));
        return bytes;
    }
};

} // namespace kvtest
