#pragma once
// How a descendant form joins its base form's Designer layout (Qt has no visual form
// inheritance). The descendant draws its own parts in its own .ui, whose top widget is a
// plain QWidget holding named panels; the base form moves each panel to its place:
//
//   // ufrmColaboradores.ui: QWidget "frmColaboradores" with the panels
//   //   pnlDetalhe (the detail page), pnlFiltroExtra (the filter bar), pnlBarraExtra (the toolbar)
//   TfrmColaboradores::TfrmColaboradores(QWidget* owner)
//       : TfrmCadSimples(owner), ui(std::make_unique<Ui::TfrmColaboradores>())
//   {
//       auto* desenho = new QWidget;
//       ui->setupUi(desenho);
//       incorporaDesenho(desenho); // the panels move, the actions join the form, the shell goes
//       cria();
//   }
//
// The ui pointers stay valid: widgets are moved, never rebuilt.
#include <QList>

class QBoxLayout;
class QWidget;

struct LugarDesenho {
    const char* painel;   // object name of a direct child of the design's top widget
    QBoxLayout* destino;  // layout of the base form that receives it
    int posicao = -1;     // index in that layout; -1 at the end
};

// Moves the named panels of `desenho` to their places, hands its actions (also added to
// the form, so that their shortcuts work) and its other non-widget children to `form`,
// and deletes what is left of `desenho`. A widget child of `desenho` without a place is a
// mistake of the form's author: std::logic_error names it, and nothing is moved.
void IncorporaDesenho(QWidget* form, QWidget* desenho, const QList<LugarDesenho>& lugares);
