#pragma once
// "Contatos": the hired people of the session company (open employment period, not
// rejected) with telephone, mobile and e-mail, in name order, with or without photos.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace platform::db {
class Database;
}
namespace platform::report {
class Report;
}

namespace contatos {

struct Contato {
    QString Nome, Telefone, Celular, Email;
    QByteArray Foto;   // JPEG bytes, empty when none
};

// In Portuguese name order.
std::vector<Contato> Carrega(platform::db::Database& db, qint64 EmpresaID);
// comFoto: a column "Foto" with each photo (the default picture when none; a photo that
// is no picture raises platform::Error). Ends with "Total: " and the number of people.
std::unique_ptr<platform::report::Report> Relatorio(const std::vector<Contato>& pessoas, bool comFoto, const QImage& logo);

} // namespace contatos
