#include "core/calendario/ufraCalendario.h"

#include "ui_ufraCalendario.h"

#include "core/calendario/ufraCalendarioEvento.h"
#include "core/calendario/ufrmCalendarioVerTudo.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/IconSet.h"
#include "platform/ui/Mensagem.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSet>

namespace {

QString codigoTipo(TipoEvento t)
{
    switch (t) {
    case TipoEvento::Aniversario: return QStringLiteral("Aniversario");
    case TipoEvento::AniversarioCasa: return QStringLiteral("AniversarioCasa");
    case TipoEvento::PlanoCarreira: return QStringLiteral("PlanoCarreira");
    case TipoEvento::Emprestimo: return QStringLiteral("Emprestimo");
    case TipoEvento::PeriodoExp: return QStringLiteral("Experiencia");
    case TipoEvento::FeriasSaida: return QStringLiteral("FeriasSaida");
    case TipoEvento::FeriasRetorno: return QStringLiteral("FeriasRetorno");
    case TipoEvento::CNH: return QStringLiteral("CNH");
    case TipoEvento::Feriado: return QStringLiteral("Feriado");
    case TipoEvento::Ocorrencia: return QStringLiteral("Ocorrencia");
    case TipoEvento::Exame: return QStringLiteral("Exame");
    case TipoEvento::Treinamento: return QStringLiteral("Treinamento");
    }
    return QStringLiteral("Evento");
}

} // namespace

TfraCalendario::TfraCalendario(QWidget* AOwner) : QFrame(AOwner), ui(std::make_unique<Ui::TfraCalendario>())
{
    ui->setupUi(this);
    lblDia = ui->lblDia;
    pnParteLista = ui->pnParteLista;
    pnVerMais = ui->pnVerMais;
    lblVerTudo = ui->lblVerTudo;
    imgVerTudo = ui->imgVerTudo;
    pnListagem = ui->pnListagem;
    imgVerTudo->setPixmap(platform::ui::renderIcon({platform::ui::Glyph::Search, QColor(0x2f6db5)}, 16));
    for (QObject* o : {static_cast<QObject*>(lblDia), static_cast<QObject*>(lblVerTudo), static_cast<QObject*>(imgVerTudo),
                       static_cast<QObject*>(pnListagem)})
        o->installEventFilter(this);
    pnParteLista->hide();
}

TfraCalendario::~TfraCalendario() = default;

void TfraCalendario::InicializaListaObjetos_StringList()
{
    m_listaObjetos.clear();
    m_usados.clear();
}

void TfraCalendario::MudaDia(const QDate& NovaData, const QDate& DataControle, const QDate& DataHoje)
{
    MinhaData = NovaData;
    DestroyTudo();
    ArrumaLabel_Panel();
    lblDia->setText(QString::number(NovaData.day()));
    QFont f = lblDia->font();
    if (NovaData.month() != DataControle.month() || NovaData.year() != DataControle.year()) {
        // A day of the previous or the next month.
        f.setFamily(QStringLiteral("Segoe UI Light"));
        f.setWeight(QFont::Light);
        f.setUnderline(false);
    } else {
        const bool hoje = NovaData == DataHoje;
        f.setFamily(QStringLiteral("Arial Black"));
        f.setWeight(hoje ? QFont::Black : QFont::Normal);
        f.setBold(hoje);
        f.setUnderline(hoje);
    }
    lblDia->setFont(f);
    lblDia->setProperty("outroMes", NovaData.month() != DataControle.month());
    resizeEvent(nullptr);
}

QList<TfraCalendarioEvento*> TfraCalendario::Tiles() const
{
    return m_tiles.mid(0, m_mostrados);
}

void TfraCalendario::DestroyTudo()
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_mostrados = 0;
    m_total = 0;
    m_eventos.clear();
    m_listaObjetos.clear();
    m_usados.clear();
}

void TfraCalendario::ArrumaLabel_Panel()
{
    const int n = m_total;
    pnParteLista->setVisible(n > 0);
    lblVerTudo->setText(QStringLiteral("Ver Tudo(") + QString::number(n) + QLatin1Char(')'));
    // The list's room is what the link leaves: the tiles that fit below it.
    const int alturaSemLink = pnParteLista->height();
    pnVerMais->setVisible(n > 0 && alturaSemLink < n * TfraCalendarioEvento::Altura);
    posicionaTiles();
}

void TfraCalendario::PreencheEventos(const QList<EventoCalendario>& Eventos, int Total)
{
    if (Eventos.isEmpty() && Total <= 0)
        return;
    m_total += std::max(Total, int(Eventos.size()));
    // The list is shared, not copied, and the names are made for the tiles shown (or when
    // the whole list is asked).
    if (m_eventos.isEmpty())
        m_eventos = Eventos;
    else
        m_eventos += Eventos;
    ArrumaLabel_Panel();
}

const QStringList& TfraCalendario::ListaObjetos() const
{
    nomeia(int(m_eventos.size()));
    return m_listaObjetos;
}

void TfraCalendario::nomeia(int ate) const
{
    // A name depends only on those before it, so naming the first events gives the same names
    // as naming them all; the names taken are looked up in a set, not along the list.
    while (m_listaObjetos.size() < ate) {
        const EventoCalendario& e = m_eventos[m_listaObjetos.size()];
        // Unique in the cell whatever two kinds share a key (a person's id, an instalment's id).
        const QString base = QLatin1Char('_') + codigoTipo(e.Tipo) + QLatin1Char('_') + QString::number(e.Chave);
        QString nome = base;
        for (int n = 2; m_usados.contains(nome); ++n)
            nome = base + QLatin1Char('_') + QString::number(n);
        m_usados.insert(nome);
        m_listaObjetos.append(nome);
    }
}

void TfraCalendario::posicionaTiles()
{
    const int largura = pnListagem->width();
    const int cabem = std::min(int(m_eventos.size()), pnListagem->height() / TfraCalendarioEvento::Altura);
    nomeia(cabem);
    while (m_tiles.size() < cabem) {
        const int i = int(m_tiles.size());
        auto* tile = new TfraCalendarioEvento(m_eventos[i], pnListagem);
        tile->setObjectName(m_listaObjetos[i]);
        tile->setGeometry(0, i * TfraCalendarioEvento::Altura, largura, TfraCalendarioEvento::Altura);
        tile->show();
        m_tiles.append(tile);
    }
    // Tiles made for a taller list (before the link took its row, or before the cell shrank)
    // are hidden, not left cut by the cell's bottom; they are not freed, as a detail window
    // opened from one may still be showing.
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->setGeometry(0, i * TfraCalendarioEvento::Altura, largura, TfraCalendarioEvento::Altura);
        m_tiles[i]->setVisible(i < cabem);
    }
    m_mostrados = std::min(cabem, int(m_tiles.size()));
}

void TfraCalendario::resizeEvent(QResizeEvent* e)
{
    if (e)
        QFrame::resizeEvent(e);
    // The day number follows the cell's height.
    const int pontos = std::max(6, int(lblDia->height() / 6.5));
    QFont f = lblDia->font();
    if (f.pointSize() != pontos) {
        f.setPointSize(pontos);
        lblDia->setFont(f);
    }
    // The list takes what the day number leaves (at least a fifth stays the number's): names
    // need the room more than the number does.
    const int numero = QFontMetrics(f).horizontalAdvance(QStringLiteral("30")) + 8;
    pnParteLista->setFixedWidth(std::max(0, width() - std::max(width() / 5, numero)));
    ArrumaLabel_Panel();
}

bool TfraCalendario::eventFilter(QObject* o, QEvent* e)
{
    if (o == pnListagem) {
        if (e->type() == QEvent::Resize)
            posicionaTiles();
        return false;
    }
    if (o == lblVerTudo && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        QFont f = lblVerTudo->font();
        const bool sob = e->type() == QEvent::Enter;
        f.setBold(sob);
        f.setItalic(sob);
        f.setUnderline(sob);
        lblVerTudo->setFont(f);
        return false;
    }
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        AbreVerTudo();
        return true;
    }
    return false;
}

void TfraCalendario::AbreVerTudo()
{
    if (!MinhaData.isValid())
        return;
    try {
        QPointer<TfrmCalendarioVerTudo> dia;
        {
            platform::ui::CursorGuard ampulheta;
            dia = new TfrmCalendarioVerTudo(this, MinhaData);
        }
        dia->exec();
        delete dia;
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}
